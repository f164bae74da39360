// SPDX-License-Identifier: GPL-3.0-or-later
// The pages "Přestávka", "Vzhled" and "Soubory" of the settings window.
#include <QCheckBox>
#include <QComboBox>
#include <QFileInfo>
#include <QFormLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPixmap>
#include <QPushButton>
#include <QVBoxLayout>

#include "gui/settings_window/form_rows.h"
#include "gui/settings_window/settings_window.h"
#include "gui/widgets/colours.h"

namespace {

// Builds three of the settings window's pages, fills the break and look pages from values_, and
// handles the colour preview and the folder button. The Build methods create the controls and must
// run before ShowBreakAndLook, which writes into them. The colour list carries each colour's
// number as item data; ShowColour reads it back for the preview, so the list and the preview
// cannot disagree. The files page takes its paths once, while it is built.
QIcon Swatch(int32_t value) {
    QPixmap pixmap(16, 16);
    pixmap.fill(ToQColor(odp::FormColourFor(value)));
    return QIcon(pixmap);
}

QLineEdit* ReadOnly(const std::string& text, QWidget* parent) {
    auto* field = new QLineEdit(QString::fromStdString(text), parent);
    field->setReadOnly(true);
    // Setting the text leaves the cursor at its end, which would scroll a long path so that its
    // beginning is hidden.
    field->setCursorPosition(0);
    return field;
}

}  // namespace

void SettingsWindow::BuildBreakPage() {
    BreakPage = new QWidget(this);
    auto* form = new QFormLayout(BreakPage);
    BreakLength = new QLineEdit(BreakPage);
    // The letter after & is the access key, Alt+D here. The captions of the window's pages use
    // different letters, so a new caption should take a free one.
    AddFieldRow(form, QStringLiteral("&Délka přestávky:"), BreakLength,
                QStringLiteral("minut:sekund (0:10 až 60:00)"), BreakPage);
    AddHint(form, QStringLiteral("Jak dlouho přestávka trvá, než ji lze ukončit."), BreakPage);
    Extension = new QLineEdit(BreakPage);
    AddFieldRow(form, QStringLiteral("Návr&at a penalizace:"), Extension,
                QStringLiteral("minut:sekund (0:01 až 60:00)"), BreakPage);
    AddHint(form,
            QStringLiteral("Když okno přestávky opustíte, samo se za tuto dobu vrátí.\n"
                           "Když už došla trpělivost, prodlouží se o ni přestávka\n"
                           "(dokud nemá 10 minut)."),
            BreakPage);
    NoticeInterval = new QLineEdit(BreakPage);
    AddFieldRow(form, QStringLiteral("Poznámky &každých:"), NoticeInterval,
                QStringLiteral("sekund (1 až 255)"), BreakPage);
    // The lines are cut with \n because hints do not wrap; a longer sentence without a break would
    // widen the whole page.
    AddHint(form,
            QStringLiteral("Jak často se ve stavovém řádku přestávky objeví další\n"
                           "poznámka; první přijde vždy po 10 sekundách."),
            BreakPage);
    Patience = new QLineEdit(BreakPage);
    AddFieldRow(form, QStringLiteral("&Trpělivost:"), Patience, QStringLiteral("krát (0 až 255)"),
                BreakPage);
    AddHint(form,
            QStringLiteral("Kolikrát smíte okno přestávky opustit jen s varováním,\n"
                           "než se začne prodlužovat. Po ukončení přes Alt+F4\n"
                           "je příští přestávka tolikrát delší."),
            BreakPage);
}

void SettingsWindow::BuildLookPage() {
    LookPage = new QWidget(this);
    auto* form = new QFormLayout(LookPage);
    auto* row = new QWidget(LookPage);
    auto* row_layout = new QHBoxLayout(row);
    row_layout->setContentsMargins(0, 0, 0, 0);
    FormColour = new QComboBox(row);
    row_layout->addWidget(FormColour);
    // The swatch shows the colour itself, larger than the list's icons.
    ColourPreview = new QLabel(row);
    // As high as the combo box beside it, whatever the font or style.
    ColourPreview->setFixedSize(48, FormColour->sizeHint().height());
    ColourPreview->setFrameShape(QFrame::Box);
    // A label normally leaves its background unpainted; without this the Window colour set in
    // ShowColour would not be seen.
    ColourPreview->setAutoFillBackground(true);
    row_layout->addWidget(ColourPreview);
    row_layout->addStretch(1);
    auto* label = new QLabel(QStringLiteral("&Barva okna:"), LookPage);
    label->setBuddy(FormColour);
    form->addRow(label, row);
    AddHint(form, QStringLiteral("Barva hlavního okna Odpočníku."), LookPage);
    connect(FormColour, &QComboBox::currentIndexChanged, this, &SettingsWindow::ShowColour);
    CoverScreens = new QCheckBox(QStringLiteral("Zakrýt i ostatní obrazovk&y"), LookPage);
    form->addRow(CoverScreens);
    // Hint is added as a single widget, so it spans both columns like the check box above it;
    // AddHint would move it to the second column.
    form->addRow(Hint(QStringLiteral("S první poznámkou přestávka zakryje i ostatní obrazovky,\n"
                                     "nejen tu, na které je její okno."),
                      LookPage));
}

void SettingsWindow::BuildFilesPage() {
    FilesPage = new QWidget(this);
    auto* form = new QFormLayout(FilesPage);
    SettingsFile = ReadOnly(paths_.settings_file, FilesPage);
    auto* settings_label = new QLabel(QStringLiteral("Soubor nastav&ení:"), FilesPage);
    settings_label->setBuddy(SettingsFile);
    form->addRow(settings_label, SettingsFile);
    AddHint(form,
            QStringLiteral("Textový soubor v kódování windows-1250; toto okno v něm\n"
                           "mění jen hodnoty, které změníte."),
            FilesPage);
    DataFolder = ReadOnly(paths_.data_dir, FilesPage);
    auto* data_label = new QLabel(QStringLiteral("&Složka dat:"), FilesPage);
    data_label->setBuddy(DataFolder);
    form->addRow(data_label, DataFolder);
    AddHint(form, QStringLiteral("Deník, poznámky, tipy, citáty a zvuky."), FilesPage);
    OpenDataFolder =
        new QPushButton(QStringLiteral("Ote&vřít složku ve správci souborů"), FilesPage);
    form->addRow(QString(), OpenDataFolder);
    // With no data folder known there is nothing to open, so the button stays off and
    // OpenFolderClicked is not reached from it.
    OpenDataFolder->setEnabled(!paths_.data_dir.empty());
    connect(OpenDataFolder, &QPushButton::clicked, this, &SettingsWindow::OpenFolderClicked);
}

void SettingsWindow::ShowBreakAndLook() {
    SetShown(BreakLength, odp::NumberKey::BreakLength,
             odp::FieldText(odp::kBreakField, values_.BreakLength));
    SetShown(Extension, odp::NumberKey::Extension,
             odp::FieldText(odp::kExtensionField, values_.Extension));
    // This is a plain count of seconds, so it is shown as a bare number, as Patience is, and does
    // not go through FieldText like the two lengths above.
    SetShown(NoticeInterval, odp::NumberKey::NoticeInterval,
             std::to_string(values_.NoticeInterval));
    SetShown(Patience, odp::NumberKey::Patience, std::to_string(values_.Patience));

    // Clearing and refilling the list changes the current index, and each change would call
    // ShowColour on a half-built list. The signals stay blocked to the end of the method, which is
    // why ShowColour is called by hand below.
    const QSignalBlocker quiet(FormColour);
    FormColour->clear();
    for (const odp::FormColourChoice& choice : odp::kFormColours) {
        FormColour->addItem(Swatch(choice.value), Utf8(choice.name), choice.value);
    }
    // An entry here means the file's own text for the colour is to be kept. It gets an additional
    // last item that shows both that text and the colour used for it.
    const auto written = values_.as_written.find(odp::NumberKey::FormColour);
    if (written != values_.as_written.end()) {
        // Kept as written until another colour is chosen.
        FormColour->addItem(
            Swatch(values_.FormColour),
            QStringLiteral("jak je v souboru: %1 (%2)")
                .arg(Utf8(written->second), Utf8(odp::FormColourName(values_.FormColour))),
            values_.FormColour);
        // The index is remembered, not the colour: the added item may carry the same number as a
        // listed one, and findData would return the listed one. With eight listed colours at 0 to
        // 7, the added item is 8.
        colour_shown_ = FormColour->count() - 1;
    } else {
        // findData gives -1 when no item has the value; the box then shows no selection and
        // ShowColour works with 0, the number an empty item datum turns into.
        colour_shown_ = FormColour->findData(values_.FormColour);
    }
    FormColour->setCurrentIndex(colour_shown_);
    ShowColour();
    CoverScreens->setChecked(values_.CoverScreens);
}

void SettingsWindow::ShowColour() {
    // A copy of the label's palette is changed and set again, so its other colours stay as they
    // were.
    QPalette palette = ColourPreview->palette();
    palette.setColor(QPalette::Window,
                     ToQColor(odp::FormColourFor(FormColour->currentData().toInt())));
    ColourPreview->setPalette(palette);
}

void SettingsWindow::OpenFolderClicked() {
    const QString folder = QString::fromStdString(paths_.data_dir);
    // The message of an earlier click goes first, so a folder that opens this time leaves no old
    // error behind.
    folder_message_.clear();
    // False both for a missing path and for one that is a file. Only an existing folder is handed
    // to open_folder_, whose false result means it did not open.
    if (!QFileInfo(folder).isDir()) {
        folder_message_ =
            QStringLiteral("Složka dat %1 zatím není; vytvoří ji první přestávka.").arg(folder);
    } else if (!open_folder_(QUrl::fromLocalFile(folder))) {
        folder_message_ =
            QStringLiteral("Složku %1 se nepodařilo otevřít ve správci souborů.").arg(folder);
    }
    Show();
}

// The music player: the file opened at start, another from the menu, and Play.
#include "gui/Unit6.h"

void TForm1::OpenMusicAtStart() {}
void TForm1::Playsound1Click() {}
void TForm1::MediaPlayer1Click(int) {}

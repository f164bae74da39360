// SPDX-License-Identifier: GPL-3.0-or-later
#include "core/files/setup_error.h"

#include <cerrno>
#include <cstring>

namespace odp {

// Maps common file error numbers to short Czech phrases, written in lower case without a full stop
// because callers put them in parentheses inside their own sentence.
std::string CzechReason(int error_number) {
    switch (error_number) {
        case ENOENT:
            return "soubor nebo složka neexistuje";
        case EACCES:
        case EPERM:
            return "chybí oprávnění";
        case EISDIR:
            return "je to složka, ne soubor";
        case EINVAL:
            return "není to obyčejný soubor";
        case ENOTDIR:
            return "část cesty není složka";
        case EROFS:
            return "systém souborů je jen pro čtení";
        case ENOSPC:
        case EDQUOT:
            return "na disku není místo";
        case ENAMETOOLONG:
            return "jméno je příliš dlouhé";
        case ELOOP:
            return "odkazy vedou v kruhu";
        case ENOMEM:
            return "nedostatek paměti";
        default:
            // Other errors keep the system's wording; the returned string is a copy, so a later
            // strerror call cannot change it.
            return std::strerror(error_number);
    }
}

}  // namespace odp

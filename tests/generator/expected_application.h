// The fixed lines of every application file, as the tests expect them byte for byte: lines 1 to
// 7 (the head, ending in the first separator) and 30 to 44 (the tail, from the third separator).
#pragma once

#include <string>

#include "generator/console/cp437_text.h"

namespace expected_application {

inline const std::string kSeparator =
    Cp437(" -────────────────---────────────────---────────────────---────────────────--") + "\r\n";

inline const std::string kFileHead =
    "\r\n"
    " Marrowlight, membership application\r\n"
    "   Generated with KESTO v1.1, coded by Tarnwick.\r\n"
    "   Notice (18 January 1994): Corvantis is an affiliate of MLT.\r\n"
    "   Notice (18 January 1994): this form belongs to Marrowlight.\r\n"
    "\r\n" +
    kSeparator;

inline const std::string kFileTail =
    kSeparator +
    "\r\n"
    "   NOTE TO APPLICANT: Please upload this file in a message to one of the\r\n"
    "                      Senior Members of MLT at our World Headquarters, the\r\n"
    "                      Vellmarsh BBS.\r\n"
    "                      You may upload it to the transfer section also.\r\n"
    "                      If Vellmarsh is long distance to you, then you will\r\n"
    "                      have to get it to one of the members listed above at one\r\n"
    "                      our other distribution sites.  Here are the BBS Numbers:\r\n"
    "\r\n"
    "     Vellmarsh .............. (612) 555-0143 ... WHQ\r\n"
    "     Cindervault ............ (708) 555-0188 ... Distribution Site\r\n"
    "     Oakhollow .............. (313) 555-0127 ... Member Board\r\n"
    "\r\n" +
    std::string(33, ' ') + Cp437("-──-- EOF -──--") + "\r\n";

}  // namespace expected_application

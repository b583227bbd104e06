// The last step of the generator: the abbreviation prompt, the application file and file_id.diz,
// then the closing screen.
#pragma once

#include <array>
#include <string>

// Asks for the abbreviation, writes both files into the current directory, runs the closing
// screen.
void SaveApplication();

// The abbreviation prompt alone: returns the 0-2 characters typed.
std::string ReadAbbreviation();

// The 44 lines of the application file, without their line ends, from the Application record.
std::array<std::string, 44> ApplicationFileLines();

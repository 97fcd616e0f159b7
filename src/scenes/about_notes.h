#pragma once
// What the about screen shows besides its translated headings: the game's version and the
// licence notes of the fonts and libraries, both written at build time.
namespace scenes::about {

extern const char* const kVersion;
extern const char* const kLicenceNotes;

}  // namespace scenes::about

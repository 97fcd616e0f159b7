# The fonts the game draws its text with are shipped in assets/Fonts, copied from the Debian
# package (fonts-dejavu-core, see scripts/debian-packages.txt) together with its copyright
# file, so the game never depends on where a system keeps its fonts. The copies are not kept
# in git; assets/Fonts/README.md records where they come from and their licence.
set(PAILLETTE_FONT_SOURCE "/usr/share/fonts/truetype/dejavu")
set(PAILLETTE_FONT_LICENCE "/usr/share/doc/fonts-dejavu-core/copyright")
foreach(font DejaVuSans.ttf DejaVuSans-Bold.ttf)
  if(EXISTS "${PAILLETTE_FONT_SOURCE}/${font}")
    file(COPY_FILE "${PAILLETTE_FONT_SOURCE}/${font}" "${CMAKE_SOURCE_DIR}/assets/Fonts/${font}" ONLY_IF_DIFFERENT)
  elseif(NOT EXISTS "${CMAKE_SOURCE_DIR}/assets/Fonts/${font}")
    message(WARNING "${font} is missing: install fonts-dejavu-core (scripts/setup) or the game draws no text")
  endif()
endforeach()
if(EXISTS "${PAILLETTE_FONT_LICENCE}")
  file(COPY_FILE "${PAILLETTE_FONT_LICENCE}" "${CMAKE_SOURCE_DIR}/assets/Fonts/LICENSE-DejaVu.txt" ONLY_IF_DIFFERENT)
endif()

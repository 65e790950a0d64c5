# The game's languages: po/LINGUAS lists them, po/<lang>.po holds each one's translations.
# msgfmt compiles each into the build folder's generated data (locale/<lang>/LC_MESSAGES/pobbin.mo),
# where the game finds it in the build tree and from where it is installed beside the data; it also
# writes the translated desktop entry and metainfo. `cmake --build B --target pobbin_pot` makes the
# template po/pobbin.pot again from the code and the data, and merges it into every language.
set(POBBIN_PO_DIR ${CMAKE_SOURCE_DIR}/po)
set(POBBIN_LOCALE_DIR ${CMAKE_BINARY_DIR}/data/locale)
target_compile_definitions(pobbin_game PUBLIC POBBIN_LOCALE_BUILD_DIR="${POBBIN_LOCALE_DIR}")

find_program(MSGFMT_EXECUTABLE msgfmt)
find_program(XGETTEXT_EXECUTABLE xgettext)
find_program(MSGMERGE_EXECUTABLE msgmerge)
find_program(MSGCAT_EXECUTABLE msgcat)
find_package(Python3 COMPONENTS Interpreter)

file(STRINGS ${POBBIN_PO_DIR}/LINGUAS POBBIN_LANGUAGES REGEX "^[^#]")
set(POBBIN_PO_FILES)
foreach(lang ${POBBIN_LANGUAGES})
  list(APPEND POBBIN_PO_FILES ${POBBIN_PO_DIR}/${lang}.po)
endforeach()

set(POBBIN_TRANSLATED_DESKTOP)
set(POBBIN_TRANSLATED_METAINFO)
if(MSGFMT_EXECUTABLE)
  set(catalogues)
  foreach(lang ${POBBIN_LANGUAGES})
    set(mo ${POBBIN_LOCALE_DIR}/${lang}/LC_MESSAGES/pobbin.mo)
    add_custom_command(OUTPUT ${mo}
      COMMAND ${CMAKE_COMMAND} -E make_directory ${POBBIN_LOCALE_DIR}/${lang}/LC_MESSAGES
      COMMAND ${MSGFMT_EXECUTABLE} --check -o ${mo} ${POBBIN_PO_DIR}/${lang}.po
      DEPENDS ${POBBIN_PO_DIR}/${lang}.po
      COMMENT "Compiling the ${lang} translations")
    list(APPEND catalogues ${mo})
  endforeach()
  add_custom_target(pobbin_translations ALL DEPENDS ${catalogues})
  add_dependencies(pobbin pobbin_translations)

  # The desktop's files carry every language in one file each.
  set(POBBIN_TRANSLATED_DESKTOP ${CMAKE_BINARY_DIR}/packaging/org.pobbin.Pobbin.desktop)
  add_custom_command(OUTPUT ${POBBIN_TRANSLATED_DESKTOP}
    COMMAND ${MSGFMT_EXECUTABLE} --desktop --template=${CMAKE_SOURCE_DIR}/packaging/org.pobbin.Pobbin.desktop
            -d ${POBBIN_PO_DIR} -o ${POBBIN_TRANSLATED_DESKTOP}
    DEPENDS ${CMAKE_SOURCE_DIR}/packaging/org.pobbin.Pobbin.desktop ${POBBIN_PO_FILES} ${POBBIN_PO_DIR}/LINGUAS
    COMMENT "Translating the desktop entry")
  set(POBBIN_TRANSLATED_METAINFO ${CMAKE_BINARY_DIR}/packaging/translated/org.pobbin.Pobbin.metainfo.xml)
  add_custom_command(OUTPUT ${POBBIN_TRANSLATED_METAINFO}
    COMMAND ${MSGFMT_EXECUTABLE} --xml --template=${CMAKE_BINARY_DIR}/packaging/org.pobbin.Pobbin.metainfo.xml
            -d ${POBBIN_PO_DIR} -o ${POBBIN_TRANSLATED_METAINFO}
    DEPENDS ${CMAKE_BINARY_DIR}/packaging/org.pobbin.Pobbin.metainfo.xml ${POBBIN_PO_FILES} ${POBBIN_PO_DIR}/LINGUAS
    COMMENT "Translating the metainfo")
  add_custom_target(pobbin_translated_desktop_files ALL DEPENDS ${POBBIN_TRANSLATED_DESKTOP} ${POBBIN_TRANSLATED_METAINFO})
else()
  message(STATUS "msgfmt not found: the game builds in English only")
endif()

# The template: every word a player reads, from the code (through the calls that show text, named
# below) and from the data files (po/extract-data). Not part of the build: run it after changing text.
if(XGETTEXT_EXECUTABLE AND MSGMERGE_EXECUTABLE AND MSGCAT_EXECUTABLE AND Python3_FOUND)
  file(GLOB_RECURSE pot_sources RELATIVE ${CMAKE_SOURCE_DIR} CONFIGURE_DEPENDS
       ${CMAKE_SOURCE_DIR}/content/*.cpp ${CMAKE_SOURCE_DIR}/flow/*.cpp ${CMAKE_SOURCE_DIR}/menus/*.cpp
       ${CMAKE_SOURCE_DIR}/skins/*.cpp ${CMAKE_SOURCE_DIR}/progress/*.cpp ${CMAKE_SOURCE_DIR}/services/*.cpp
       ${CMAKE_SOURCE_DIR}/audio/*.cpp ${CMAKE_SOURCE_DIR}/presentation/*.cpp ${CMAKE_SOURCE_DIR}/input/*.cpp
       ${CMAKE_SOURCE_DIR}/stages/*.cpp ${CMAKE_SOURCE_DIR}/core/*.cpp ${CMAKE_SOURCE_DIR}/input/*.hpp
       ${CMAKE_SOURCE_DIR}/editor/*.cpp ${CMAKE_SOURCE_DIR}/backends/web/WebClipboard.cpp)
  list(SORT pot_sources)
  find_file(POBBIN_METAINFO_ITS metainfo.its PATHS /usr/share/gettext/its /usr/share/gettext-0.21/its NO_DEFAULT_PATH)
  set(pot_work ${CMAKE_BINARY_DIR}/po)
  # The commands that make the template from the code and the data into `out`.
  set(make_pot
    COMMAND ${CMAKE_COMMAND} -E rm -rf ${pot_work}
    COMMAND ${Python3_EXECUTABLE} ${POBBIN_PO_DIR}/brace-free ${CMAKE_SOURCE_DIR} ${pot_work}/src ${pot_sources}
    COMMAND ${CMAKE_COMMAND} -E chdir ${pot_work}/src ${XGETTEXT_EXECUTABLE} --from-code=UTF-8 --language=C++ --add-comments=TRANSLATORS:
            --keyword= --keyword=Translatable:1 --keyword=SetMessage:1 --keyword=SetPluralMessage:1,2
            --keyword=Label:6 --keyword=TextButton:6 --keyword=OptionRow:4 --keyword=OptionCell:5
            --keyword=Switch:5 --keyword=VolumeCell:5 --keyword=ShowMessage:1 --keyword=TextMessage:1
            --keyword=Counted:1,2 --keyword=Piece:3 --keyword=Mark:4 --keyword=Banner:5 --keyword=SetQuestionPanel:1
            --keyword=SetResultsPanel:1 --keyword=EndingPanel:4
            --package-name=pobbin --package-version=${PROJECT_VERSION} --msgid-bugs-address=developers@pobbin.invalid
            "--copyright-holder=The Pobbin developers"
            -o ${pot_work}/code.pot ${pot_sources}
    COMMAND ${XGETTEXT_EXECUTABLE} --from-code=UTF-8 -L Desktop -o ${pot_work}/desktop.pot packaging/org.pobbin.Pobbin.desktop
    COMMAND ${XGETTEXT_EXECUTABLE} --from-code=UTF-8 --its=${POBBIN_METAINFO_ITS} -o ${pot_work}/metainfo.pot
            packaging/org.pobbin.Pobbin.metainfo.xml.in
    COMMAND ${Python3_EXECUTABLE} ${POBBIN_PO_DIR}/extract-data ${CMAKE_SOURCE_DIR}/data ${pot_work}/data.pot
    COMMAND ${MSGCAT_EXECUTABLE} --use-first -o ${pot_work}/pobbin.pot ${pot_work}/code.pot ${pot_work}/data.pot ${pot_work}/desktop.pot ${pot_work}/metainfo.pot)
  add_custom_target(pobbin_pot
    ${make_pot}
    COMMAND ${CMAKE_COMMAND} -E copy ${pot_work}/pobbin.pot ${POBBIN_PO_DIR}/pobbin.pot
    COMMAND ${CMAKE_COMMAND} -DPO_DIR=${POBBIN_PO_DIR} -DMSGMERGE=${MSGMERGE_EXECUTABLE} -P ${CMAKE_SOURCE_DIR}/cmake/MergePo.cmake
    WORKING_DIRECTORY ${CMAKE_SOURCE_DIR}
    COMMENT "Making po/pobbin.pot and merging it into each language")
  # The same template made in the build folder only, and every language checked against it: a word
  # added to the code or the data and not yet translated fails, naming it.
  find_program(MSGCMP_EXECUTABLE msgcmp)
  if(MSGCMP_EXECUTABLE)
    set(compare)
    foreach(lang ${POBBIN_LANGUAGES})
      list(APPEND compare COMMAND ${MSGCMP_EXECUTABLE} ${POBBIN_PO_DIR}/${lang}.po ${pot_work}/pobbin.pot)
    endforeach()
    add_custom_target(pobbin_pot_check
      ${make_pot}
      ${compare}
      WORKING_DIRECTORY ${CMAKE_SOURCE_DIR}
      COMMENT "Checking that every language translates every word of the code and the data")
  endif()
endif()

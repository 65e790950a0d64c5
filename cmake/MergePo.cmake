# Merges po/pobbin.pot into every po/<lang>.po of po/LINGUAS (cmake -P, from the pobbin_pot target).
file(STRINGS ${PO_DIR}/LINGUAS languages REGEX "^[^#]")
foreach(lang ${languages})
  execute_process(COMMAND ${MSGMERGE} --quiet --update --backup=none --no-fuzzy-matching ${PO_DIR}/${lang}.po ${PO_DIR}/pobbin.pot
                  RESULT_VARIABLE failed)
  if(failed)
    message(FATAL_ERROR "msgmerge failed on ${lang}.po")
  endif()
endforeach()

# Sourced by the legibility checks. OCR takes the type's round "a" for an "o" now and then (Puertas,
# Música), an accent for its neighbour (máx. read as móx.), and a focus ring's edge for a bracket:
# both the text read and the phrase wanted are compared with those folded together. The accents are
# folded one by one, not as a bracket list, so that the fold holds in any locale.
fold_letters() {
  sed -e "s/[’‘]/'/g" \
      -e 's/á/a/g;s/à/a/g;s/â/a/g;s/ó/o/g;s/ò/o/g;s/ô/o/g;s/é/e/g;s/è/e/g;s/ê/e/g;s/ë/e/g' \
      -e 's/í/i/g;s/î/i/g;s/ï/i/g;s/ú/u/g;s/ù/u/g;s/û/u/g;s/ü/u/g;s/ö/o/g;s/ä/a/g;s/ç/c/g;s/ñ/n/g' \
      -e 's/Á/A/g;s/Ó/O/g;s/É/E/g;s/Í/I/g;s/Ú/U/g;s/Ü/U/g;s/Ö/O/g;s/Ä/A/g' |
    tr 'oO[]{}' 'aA()()'
}

# Reads a screenshot (1) in a tesseract language (2), using scratch files in a folder (3), and prints
# the text folded. Grey and doubled the type is read more surely; the threshold pass reads ink over
# the sky.
read_back() {
  convert "$1" -colorspace gray -resize 200% "$3/grey.png"
  convert "$3/grey.png" -threshold 50% "$3/ink.png"
  (tesseract "$3/grey.png" - -l "$2" 2>/dev/null; tesseract "$3/grey.png" - -l "$2" --psm 11 2>/dev/null
   tesseract "$3/ink.png" - -l "$2" --psm 11 2>/dev/null) | tr -s ' \n' ' ' | fold_letters
}

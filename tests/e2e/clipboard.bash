# Helpers for end-to-end tests of the clipboard; source after resident.bash.

# put_on_clipboard TYPE FILE: another program (xclip) offers FILE's bytes under TYPE; returns once
# the clipboard hands out exactly those bytes. The program keeps serving until another takes over.
put_on_clipboard() {
  start_background /dev/null xclip -quiet -selection clipboard -t "$1" -i "$2" 2>/dev/null
  poll_until "$2 on the clipboard" clipboard_holds "$1" "$2"
}

clipboard_holds() {
  timeout 5 xclip -o -selection clipboard -t "$1" | cmp -s - "$2"
}

# put_text_on_clipboard TEXT
put_text_on_clipboard() {
  printf '%s' "$1" >"$e2e_work/text.txt"
  put_on_clipboard UTF8_STRING "$e2e_work/text.txt"
}

# make_picture FILE WxH COLOUR1 COLOUR2: a PNG with a gradient, different for each pair.
make_picture() {
  convert -size "$2" "gradient:$3-$4" -depth 8 "PNG24:$1"
}

# bits_per_pixel BMP
bits_per_pixel() {
  od -An -t u2 -j 28 -N 2 "$1" | tr -d ' '
}

# A desktop shot without the cursor holds exactly what the X server shows, through shared
# memory and through the socket alike.
source "$(dirname "$0")/lib.sh"

open_target_window --geometry 500x400+300+200 --pattern --title pattern
open_target_window --geometry 300x200+1700+950 --colour 20c040 --title "partly off the screen"
screenshot "$e2e_work/root.png"

for transport in "" --socket; do
  expect_equal "desktop size $transport" 1920x1080 \
    "$(capture "$e2e_work/desktop.bmp" --no-cursor $transport)"
  expect_same_pixels "desktop $transport" "$e2e_work/desktop.bmp" "$e2e_work/root.png"
done

# Without --active-window the client-area flag changes nothing.
expect_equal "desktop with client area" 1920x1080 \
  "$(capture "$e2e_work/desktop.bmp" --no-cursor --client-area)"
expect_same_pixels "desktop with client area" "$e2e_work/desktop.bmp" "$e2e_work/root.png"

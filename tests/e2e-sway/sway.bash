# Helpers for end-to-end tests on sway; source after tests/e2e/lib.sh and resident.bash.

source "$MORVANE_SOURCE_DIR/tests/e2e/tray-host.bash"

# The keys the running copy has bound, one a line, as it writes them down for its next start.
bound_keys() {
  cat "$XDG_RUNTIME_DIR"/morvane-*.keys 2>/dev/null
}

has_bound_keys() {
  [ "$(bound_keys | wc -l)" -eq "$1" ]
}

# start_morvane_on_sway "KEY=VALUE..." BINDINGS: starts the program and waits until it has bound
# BINDINGS hot keys.
start_morvane_on_sway() {
  local count=${*: -1}
  launch_morvane "${@:1:$#-1}"
  poll_until "$count hot keys bound in sway" has_bound_keys "$count"
}

# sway_binds COMBO: whether sway holds a binding for COMBO; it is removed by the asking, so ask
# only when checking that none is left.
sway_binds() {
  swaymsg -t command "unbindsym $1" >/dev/null 2>&1
}

# open_wayland_window TITLE RRGGBB WIDTH HEIGHT: opens a window of one colour, floating so that
# it keeps its size, and waits until it has the focus; its container id is in $window_con.
open_wayland_window() {
  swaymsg -t command 'for_window [title="^e2e "] floating enable' >/dev/null
  start_background "$e2e_work/window.out" "$MORVANE_TOOLS_DIR/wayland-window" "$@"
  poll_until "the window $1 focused" focused_is "$1"
  window_con=$(focused_node | jq -r .id)
  # The focus comes before the compositor has drawn the window where the tree says it is.
  poll_until "the window $1 on screen" window_shows "$2"
}

# window_shows RRGGBB: the middle of the window last opened shows that colour on screen.
window_shows() {
  local x y w h
  read -r x y w h <<<"$(node_client_rect "$window_con")"
  [ "$(grim -g "$((x + w / 2)),$((y + h / 2)) 1x1" -t ppm - | tail -c 3 | od -An -tx1 |
    tr -d ' \n')" = "${1,,}" ]
}

focused_node() {
  swaymsg -t get_tree | jq -c '.. | objects | select(.focused? == true)'
}

focused_is() {
  [ "$(focused_node | jq -r .name)" = "$1" ]
}

# node_rect ID: "X Y WIDTH HEIGHT" of the container with its title bar, which the tree puts above
# its rectangle; node_client_rect ID: of its surface.
node_rect() {
  swaymsg -t get_tree | jq -r ".. | objects | select(.id? == $1) |
    \"\(.rect.x) \(.rect.y - .deco_rect.height) \(.rect.width) \(.rect.height + .deco_rect.height)\""
}

node_client_rect() {
  swaymsg -t get_tree | jq -r ".. | objects | select(.id? == $1) |
    \"\(.rect.x + .window_rect.x) \(.rect.y + .window_rect.y) \(.window_rect.width) \(.window_rect.height)\""
}

# grim_area "X Y WIDTH HEIGHT" FILE: the compositor's own picture of that area.
grim_area() {
  local x y w h
  read -r x y w h <<<"$1"
  grim -g "$x,$y ${w}x$h" "$2"
}

# press_on_sway MODIFIER... KEY: a key press through the virtual keyboard.
press_on_sway() {
  local key=${*: -1} args=() modifier
  for modifier in "${@:1:$#-1}"; do args+=(-M "$modifier"); done
  args+=(-k "$key")
  for modifier in "${@:1:$#-1}"; do args+=(-m "$modifier"); done
  wtype "${args[@]}"
}

# click_tray_menu LABEL: chooses the item's menu entry labelled LABEL (mnemonics as "_X"), as the
# tray host does when the user clicks it.
click_tray_menu() {
  local item menu id
  item=$(tray_items | head -n 1)
  menu=$(gdbus call --session --dest "$item" --object-path /StatusNotifierItem \
    --method org.freedesktop.DBus.Properties.Get org.kde.StatusNotifierItem Menu |
    grep -o "'/[^']*'" | tr -d "'")
  id=$(gdbus call --session --dest "$item" --object-path "$menu" \
    --method com.canonical.dbusmenu.GetLayout 0 'int32 -1' '@as []' |
    awk -v RS='<[(]' -v want="'label': <'$1'>" 'index($0, want) { split($0, f, ","); print f[1]; exit }')
  [ -n "$id" ] || fail "no menu entry $1"
  gdbus call --session --dest "$item" --object-path "$menu" --method com.canonical.dbusmenu.Event \
    "$id" "'clicked'" '<0>' 'uint32 0' >/dev/null
}

has_window_named() {
  swaymsg -t get_tree | jq -e --arg name "$1" '[.. | objects | select(.name? == $name)] | length > 0'
}

# output_rect_is NAME "X Y WIDTH HEIGHT": the output's place in the layout.
output_rect_is() {
  [ "$(swaymsg -t get_outputs | jq -r --arg name "$1" \
    '.[] | select(.name == $name) | "\(.rect.x) \(.rect.y) \(.rect.width) \(.rect.height)"')" = "$2" ]
}

output_transform_is() {
  [ "$(swaymsg -t get_outputs | jq -r --arg name "$1" '.[] | select(.name == $name) | .transform')" = "$2" ]
}

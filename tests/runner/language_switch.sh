#!/usr/bin/env bash
# The runner end to end on one device: the tutorial's language choice relabels the lobby,
# the log-out shows the log-in screen in that language, and so does the next start.
#   language_switch.sh ZEMBRIN
set -euo pipefail
zembrin="$1"
data="$(mktemp -d)"
trap 'rm -rf "$data"' EXIT

# The lines of the n-th dump (1-based) in the runner's output.
nth_dump() { awk -v n="$2" '/^dump scene /{k++} k==n' <<<"$1"; }
expect() {  # expect DUMP LINE-PATTERN WHAT
  if ! grep -Eq "$2" <<<"$1"; then
    echo "missing in the dump: $3 ($2)"
    exit 1
  fi
}
refuse() {
  if grep -Eq "$2" <<<"$1"; then
    echo "still in the dump: $3 ($2)"
    exit 1
  fi
}

first="$("$zembrin" --local --data-dir "$data" --script - <<'SCRIPT'
waitfor scene Login 20
toggle provisionChk on
tap guestLoginGo
tap alertOkBt
waitfor scene Lobby 20
waitfor text Bahasa Indonesia 10
dump
tap natLanguageBt
wait 0.2
dump
tap settingBt
tap logoutBT
waitfor scene Login 20
wait 0.2
dump
quit
SCRIPT
)"
echo "$first"

lobby="$(nth_dump "$first" 1)"
expect "$lobby" '^ +friendsText "Friends"$' "the bottom menu in English"
expect "$lobby" '^ +player5 "5 Players"$' "quick play in English"

relabelled="$(nth_dump "$first" 2)"
for english in '"Friends"' '"Messages"' '"Settings"' '"Invite"' '"Gift Box"' '"5 Players"'; do
  refuse "$relabelled" "^ +[A-Za-z0-9]+ $english\$" "an English label after the national choice"
done
expect "$relabelled" '^ +friendsText "Teman"$' "the bottom menu in the national language"
expect "$relabelled" '^ +player5 "5 Pemain"$' "quick play in the national language"

login="$(nth_dump "$first" 3)"
expect "$login" '^dump scene Login$' "the log-in scene after the log-out"
expect "$login" '^ +guestLoginTxt "Main sebagai Tamu"$' "the guest button in the national language"

# The next start on the same device.
next="$("$zembrin" --local --data-dir "$data" --script - <<'SCRIPT'
waitfor scene Login 20
wait 0.2
dump
quit
SCRIPT
)"
echo "$next"
expect "$next" '^ +guestLoginTxt "Main sebagai Tamu"$' "the guest button at the next start"
expect "$next" '^ +fbLoginTxt "Masuk dengan Facebook"$' "the Facebook button at the next start"
expect "$next" '^ +termsTxt ".*Ketentuan Layanan.*"$' "the terms at the next start"
refuse "$next" 'Play as Guest|Log in with|Terms of Service' "English on the log-in screen"
echo "language switch: ok"

#!/usr/bin/env bash
# The web page as a person who cannot see it meets it: the Orca screen reader
# reads the page in a real browser window on a virtual display (Xvfb), and
# the test types as a person does (xdotool, into the focused window: Orca
# ignores keys that browser automation injects). Orca's speech is read from
# its debug log at each step of two runs: Enter on the start button that has
# the focus as the page opens (Orca 48 says it and the page's instructions;
# Orca 43 does only when the focus reaches it before the load), the width
# question, the words that it still waits after an empty Enter, the length
# question after the width is entered, the results after the length, then
# the button for another rectangle; Enter on it, and the same again for a
# second rectangle. Each is said once, in that order, with Orca made to fall
# behind as the first run ends. After each run the page is read on from the
# button in Orca's browse mode as a person reads it: a quick one, down and
# up within half a second of Orca's "Browse mode", and again five seconds
# later, a line a key, down, up through the results and the questions, and
# down again; neither time is anything of the ended run's line or its keys
# there, nor are the results said again as the name of the button's group,
# and no line is said twice on the way up.
#
#   tests/web/orca_test.sh [--say-all] chromium|firefox SITE_DIR [LOG_DIR]
#
# With --say-all Orca keeps its default of reading the page aloud as it
# loads, and the first key waits until it has read to the end, as a
# person's does; without it, that reading is off (below why).
#
# Everything it starts is its own and ends with it: a display, a D-Bus
# session, the accessibility bus, speech-dispatcher on its dummy module
# (speech goes nowhere; the log is what counts), Orca and the browser, with
# a home folder in a temporary folder. Exits 77, saying why, where something
# it needs is missing or another Orca runs (two do not run side by side);
# LOG_DIR keeps Orca's log and the browser's output.
set -euo pipefail
say_all=0
if [[ ${1:-} == --say-all ]]; then
  say_all=1
  shift
fi
browser=${1:?chromium or firefox} site=$(realpath "${2:?the site folder}") log_dir=${3:-}
here=$(dirname "$(realpath "$0")")
skip() { echo "skipped: $*"; exit 77; }

case $browser in
chromium) browser_program=chromium ;;
firefox) browser_program=firefox-esr ;;
*) echo "usage: $0 [--say-all] chromium|firefox SITE_DIR [LOG_DIR]" >&2; exit 2 ;;
esac
for tool in orca xdotool Xvfb dbus-launch speech-dispatcher "$browser_program"; do
  command -v "$tool" >/dev/null || skip "$tool is not installed (sudo .ci/install-packages web)"
done
bus_launcher=/usr/libexec/at-spi-bus-launcher
[[ -x $bus_launcher ]] || skip "$bus_launcher is missing (Debian: at-spi2-core)"
if pgrep -u "$(id -u)" -x orca >/dev/null; then
  skip "another Orca of this user is running, and Orca does not run beside it"
fi

# The program's texts, as the end-to-end tests spell them.
texts=$here/../end_to_end/program_texts.h
text() { sed -n "s/^inline const std::string $1 = \"\\(.*\\)\";$/\\1/p" "$texts"; }
width_prompt=$(text width_prompt) length_prompt=$(text length_prompt)
area_text=$(text area_text) perimeter_text=$(text perimeter_text)
[[ -n $width_prompt && -n $length_prompt && -n $area_text && -n $perimeter_text ]] ||
  { echo "the program's texts are not in $texts" >&2; exit 1; }

work=$(mktemp -d)
pids=()
# Started in the background and disowned, so that bash does not report
# their ends; each is ended at the exit, and so is anything else that names
# this test's folder (the accessibility bus's own D-Bus daemon).
start() {
  "$@" &
  pids+=($!)
  disown $!
}
# shellcheck disable=SC2317 # run by the EXIT trap
finish() {
  local status=$?
  for ((i = ${#pids[@]} - 1; i >= 0; i--)); do
    kill -9 "${pids[i]}" 2>/dev/null || true
  done
  [[ -n ${DBUS_SESSION_BUS_PID:-} ]] && kill -9 "$DBUS_SESSION_BUS_PID" 2>/dev/null
  pkill -9 -f -- "$work/" 2>/dev/null || true
  if [[ -n $log_dir ]]; then
    if mkdir -p "$log_dir"; then
      cp "$work"/*.log "$log_dir"/ 2>/dev/null || true
    fi
  fi
  rm -rf "$work"
  exit "$status"
}
trap finish EXIT

export HOME=$work/home XDG_RUNTIME_DIR=$work/run XDG_CONFIG_HOME=$work/home/.config
mkdir -p "$HOME/.config/speech-dispatcher" "$work/prefs"
mkdir -m 700 "$XDG_RUNTIME_DIR"
# Speech through speech-dispatcher's dummy module, its sound to libao's null
# driver: nothing is heard, and nothing waits for a sound card.
printf 'default_driver=null\n' >"$HOME/.libao"
printf 'AddModule "dummy" "sd_dummy" ""\nDefaultModule dummy\nAudioOutputMethod "libao"\n' \
  >"$HOME/.config/speech-dispatcher/speechd.conf"
# Orca writes its log in blocks of 8 KiB; its customizations (run as it
# starts) make it write each line at once. Without --say-all they also
# keep Orca from reading the whole page aloud as it loads: a key stops that
# reading by cutting short what is being said, and speech that goes
# nowhere ends at once, so a key typed before the reading has ended lets it
# run on through the keys and keep Orca out of focus mode, as it never
# does for a person.
if ((say_all)); then
  : >"$work/prefs/orca-customizations.py"
else
  printf 'import orca.settings\norca.settings.sayAllOnLoad = False\n' >"$work/prefs/orca-customizations.py"
fi
cat >>"$work/prefs/orca-customizations.py" <<'PY'
import orca.debug
if orca.debug.debugFile is not None:
    orca.debug.debugFile.flush()
    orca.debug.debugFile = open(orca.debug.debugFile.name, 'a', buffering=1)
PY

start Xvfb -displayfd 3 -screen 0 1280x800x24 -nolisten tcp >"$work/xvfb.log" 2>&1 3>"$work/display"
for _ in $(seq 100); do [[ -s $work/display ]] && break; sleep 0.1; done
[[ -s $work/display ]] || { cat "$work/xvfb.log"; echo "Xvfb did not start" >&2; exit 1; }
DISPLAY=:$(head -n 1 "$work/display")
export DISPLAY
eval "$(dbus-launch --sh-syntax)"
export GNOME_ACCESSIBILITY=1 GTK_MODULES=gail:atk-bridge
start "$bus_launcher" --launch-immediately >"$work/at-spi.log" 2>&1
start orca -u "$work/prefs" --debug-file="$work/orca.log" >"$work/orca-output.log" 2>&1
orca_pid=${pids[-1]}

# What Orca said, one utterance a line, in order (a line of the page's
# screen is said with its line break, over two lines of the log); what it
# reads of the page as it loads is logged as the reading's own.
spoken() {
  perl -0777 -ne "while (/ - (?:SPEECH OUTPUT: |WEB SAY ALL: \\[[^]]*\\] )'(.*?)'[ ]*[{(]/sg) { (\$said = \$1) =~ s/\\n\\s*/ /g; print \"\$said\\n\" }" \
    "$work/orca.log" 2>/dev/null || true
}
# What Orca said in the dialogue: all but what it read as the page was
# read on after a run (read_on below keeps those lines' numbers).
readings=''
dialogue() { spoken | sed -e "$readings"; }
# Waits, for at most `2` seconds, until Orca has said a line holding `1`,
# `3` times in all in the dialogue when that is given, looking every
# `poll` seconds. A browser that is no longer running by then is told,
# with its last words (one that cannot start in a chroot says why only
# there).
browser_pid=
poll=0.2
await() {
  local deadline=$((SECONDS + $2)) times=${3:-1}
  until (($(dialogue | grep -cF -- "$1" || true) >= times)); do
    if ((SECONDS >= deadline)); then
      echo "Orca never said \"$1\"; it said:" >&2
      dialogue >&2
      if [[ -n $browser_pid ]] && ! kill -0 "$browser_pid" 2>/dev/null; then
        echo "$browser is not running; it said:" >&2
        tail -n 20 "$work/browser.log" >&2
      fi
      exit 1
    fi
    sleep "$poll"
  done
}
await 'Screen reader on' 60

page=file://$site/index.html
if [[ $browser == firefox ]]; then
  # No first-run tab of its own (a privacy notice) beside the page, which
  # would take the window's focus and the keys; and no new-tab page made in
  # the background a second after the start, as the first question is
  # asked (a person's Firefox made it long before), which for a moment
  # leaves the window without a page that Orca takes for the active one.
  mkdir "$work/profile"
  printf '%s\n' 'user_pref("accessibility.force_disabled", -1);' \
    'user_pref("browser.shell.checkDefaultBrowser", false);' \
    'user_pref("datareporting.policy.dataSubmissionEnabled", false);' \
    'user_pref("browser.aboutwelcome.enabled", false);' \
    'user_pref("datareporting.policy.firstRunURL", "");' \
    'user_pref("toolkit.telemetry.reportingpolicy.firstRun", false);' \
    'user_pref("browser.startup.homepage_override.mstone", "ignore");' \
    'user_pref("startup.homepage_welcome_url", "");' \
    'user_pref("browser.newtab.preload", false);' >"$work/profile/user.js"
  start firefox-esr --no-remote --profile "$work/profile" "$page" >"$work/browser.log" 2>&1
else
  sandbox=()
  ((EUID == 0)) && sandbox=(--no-sandbox) # Chromium does not start as root without it
  start chromium "${sandbox[@]}" --force-renderer-accessibility --user-data-dir="$work/profile" \
    --no-first-run --disable-background-networking --disable-component-update --disable-sync \
    --disable-quic "$page" >"$work/browser.log" 2>&1
fi
browser_pid=${pids[-1]}

# shellcheck disable=SC2001 # a character class at the end, which no expansion has
trim() { sed 's/[[:space:]]*$//' <<<"$1"; }
width_said=$(trim "$width_prompt") length_said=$(trim "$length_prompt")
waits_said="The question still waits: $width_said"
instructions_said='Type each number and press Enter.'
orca_version=$(orca --version 2>/dev/null | grep -oE '[0-9]+(\.[0-9]+)+' | head -n 1 || true)
orca_major=${orca_version%%.*}
first_results="${area_text}12.000000 ${perimeter_text}14.000000"
second_results="${area_text}30.000000 ${perimeter_text}22.000000"
# The page is ready once Orca 48 says its start button; Orca 43 may say
# nothing of it, so there the page is ready once Orca says it has loaded.
# Reading the page as it loads, either Orca says the button and the
# instructions that describe it, and a person lets it finish.
if ((say_all)); then
  await "$instructions_said" 90
  sleep 2
elif ((${orca_major:-0} >= 48)); then
  await 'Start the program' 90
else
  await 'Finished loading' 90
  sleep 2
fi
# Firefox names its window's page (the window's "embeds" relation) a
# moment after it shows it, and till then Orca 48 takes the page for one in
# a tab behind and says nothing of its live section: the first keys wait
# for that, as a person's do, who does not type within a second of the
# window's opening.
if [[ $browser == firefox ]]; then
  /usr/bin/python3 - 30 <<'PY' || { echo "Firefox's window never named its page" >&2; exit 1; }
import sys, time
import gi
gi.require_version('Atspi', '2.0')
from gi.repository import Atspi

def children(node):
    return [node.get_child_at_index(i) for i in range(node.get_child_count())]

deadline = time.monotonic() + float(sys.argv[1])
while time.monotonic() < deadline:
    for app in children(Atspi.get_desktop(0)):
        if app is not None and app.get_name() == 'Firefox':
            for frame in filter(None, children(app)):
                for relation in frame.get_relation_set() or []:
                    if relation.get_relation_type() == Atspi.RelationType.EMBEDS \
                            and relation.get_n_targets() > 0:
                        sys.exit(0)
    time.sleep(0.1)
sys.exit(1)
PY
fi
# A person answers a question some moments after hearing it; a key at
# the very instant it is said comes before Orca has taken in the rest of
# what the page did (Orca 48 takes a focus's move and a text's change
# before the rest, and keeps what it last learnt of the window until it
# takes that in), and Orca 48 in Firefox then takes the page's live words
# for words from a tab behind.
heard() {
  await "$@"
  sleep 0.5
}
failed=0
# The page read on from the button after a run, in browse mode, as a quick
# person reads it: Down then Up within half a second of Orca's "Browse
# mode" (the `1`th; Down 0.3 s after it), said once the results and the
# button have been; and again five seconds later, a line a key at a
# person's pace: Down, then Up `2` times, through the results and the
# questions, whose lines `4`... are each to be said; then Down `3` times,
# back to the button, which has the
# focus again for the next run. Nothing of the ended run's line or its keys
# may be said at either time, nor the results again as the group's name,
# nor any line twice on the way up; the quick reading fails if its first
# key came later than half a second after "Browse mode".
results_named=
read_on() {
  local browse=$1 ups=$2 back=$3 from up_from up_to said seen late
  shift 3
  press() {
    local i
    for ((i = 0; i < $2; i++)); do
      xdotool key "$1"
      sleep 0.8
    done
  }
  poll=0.05 await 'Browse mode' 30 "$browse"
  seen=$EPOCHREALTIME
  from=$(($(spoken | wc -l) + 1))
  sleep 0.3 # a quick person's time to hear it and press a key
  xdotool key Down
  late=$(awk -v a="$seen" -v b="$EPOCHREALTIME" 'BEGIN { printf "%.2f", b - a }')
  sleep 0.15
  xdotool key Up
  sleep 1.5
  said=$(spoken | sed -n "$from,\$p")
  echo "Orca said, reading down and up from the button ${late} s after \"Browse mode\":"
  # shellcheck disable=SC2001 # every line indented
  sed 's/^/  /' <<<"$said"
  if awk -v late="$late" 'BEGIN { exit !(late > 0.5) }'; then
    echo "the quick reading came ${late} s after \"Browse mode\", not within 0.5 s"
    failed=1
  fi
  dead_or_named "$said" quick
  while awk -v a="$seen" -v b="$EPOCHREALTIME" 'BEGIN { exit !(b - a < 5) }'; do
    sleep 0.1
  done
  readings+="$from,$(spoken | wc -l)d;"
  from=$(($(spoken | wc -l) + 1))
  press Down 1
  up_from=$(($(spoken | wc -l) + 1))
  press Up "$ups"
  up_to=$(spoken | wc -l)
  press Down "$back"
  readings+="$from,$(spoken | wc -l)d;"
  said=$(spoken | sed -n "$from,\$p")
  echo "Orca said, reading down, up and down again from the button after 5 s:"
  # shellcheck disable=SC2001 # every line indented
  sed 's/^/  /' <<<"$said"
  dead_or_named "$said"
  # Compared without their spaces: Orca 48 logs a line it reads with
  # spaces around its punctuation ("14 . 000000").
  local up twice
  up=$(spoken | sed -n "$up_from,${up_to}p" | { grep -vE '^(leaving .*|blank\.?|)$' || true; } | tr -d '[:blank:]')
  twice=$(sort <<<"$up" | uniq -d)
  if [[ -n $twice ]]; then
    echo "said twice on the way up: $twice"
    failed=1
  fi
  for line in "$@"; do
    grep -qF -- "$(tr -d '[:blank:]' <<<"$line")" <<<"$up" || { echo "not said on the way up: $line"; failed=1; }
  done
  if ((back > 0)) && ! tail -n 2 <<<"$said" | grep -qF 'Another rectangle'; then
    echo "not back on the button"
    failed=1
  fi
}
# Nothing of the ended run's line or its keys in what Orca read, nor the
# results as the name of the group it came into. One case is known and
# told, not failed: Orca 48 may take in the page's move of the caret to
# the screen after the button's focus (it did so in Firefox, and in
# Chromium on a loaded machine), and a quick Down from there comes into the
# group before its name has changed.
dead_or_named() {
  local dead
  dead=$(grep -E 'entry|read only|Minus sign|End input|form$' <<<"$1" || true)
  if [[ -n $dead ]]; then
    echo "read on to the ended run's line: $dead"
    failed=1
  fi
  if [[ -n $results_named ]] && grep -qF -- "$results_named" <<<"$1"; then
    if [[ ${2:-} == quick ]] && ((${orca_major:-0} >= 48)); then
      echo "known, not failed: the results said again as the group's name at once (Orca 48)"
    else
      echo "the results said again as the group's name: $results_named"
      failed=1
    fi
  fi
}
xdotool key Return
heard "$width_said" 30
xdotool key Return
heard "$waits_said" 30
xdotool type --delay 80 3
xdotool key Return
heard "$length_said" 30
xdotool type --delay 80 4
xdotool key Return
# A screen reader on a busy machine: Orca falls behind the page by a second
# and a half as the run ends. What the page does meanwhile (the focus to the
# button, the input line put away) must still reach it in an order it
# follows: told of the line's going before it has taken in the new focus,
# Orca moves its focus to the button silently.
kill -STOP "$orca_pid"
sleep 1.5
kill -CONT "$orca_pid"
await 'Another rectangle' 30
results_named=$first_results
read_on 1 4 4 "${width_prompt}3" "${length_prompt}4" "${area_text}12.000000" "${perimeter_text}14.000000"
sleep 1
# The second run, from the button: the button's group must not leave before
# the new field has the focus, or the question goes unsaid and the digits
# are taken as Orca's own commands.
xdotool key Return
heard "$width_said" 30 3
xdotool type --delay 80 5
xdotool key Return
heard "$length_said" 30 2
xdotool type --delay 80 6
xdotool key Return
await 'Another rectangle' 30 2
results_named=$second_results
# Up through both runs' results.
read_on 2 7 0 "${width_prompt}5" "${length_prompt}6" "${area_text}30.000000" "${perimeter_text}22.000000" \
  "${perimeter_text}14.000000"

speech=$(dialogue)
echo "Orca said in the dialogue, in $browser:"
# shellcheck disable=SC2001 # every line indented
sed 's/^/  /' <<<"$speech"
# Each of these said in this order, each where it is expected and nowhere
# else: the width's question stands in the words that it still waits too.
expected=("$width_said" "$waits_said" "$length_said" "$first_results" 'Another rectangle'
  "$width_said" "$length_said" "$second_results" 'Another rectangle')
declare -A times=(["$width_said"]=3 ["$waits_said"]=1 ["$length_said"]=2 ["$first_results"]=1
  ["$second_results"]=1 ['Another rectangle']=2)
# The start button and the instructions, before the first question, by
# Orca 48 (Orca 43 says them only when the button's focus reaches it
# before the page has loaded), and never after it by either. Before it
# they may come twice: when the window's activation or the page's end of
# loading reaches Orca after the button took the focus, it says the line
# the focus is on once more.
if ((say_all || ${orca_major:-0} >= 48)); then
  expected=('Start the program' "$instructions_said" "${expected[@]}")
fi
asked_at=$(grep -nF -- "$width_said" <<<"$speech" | head -n 1 | cut -d: -f1)
if tail -n +"${asked_at:-1}" <<<"$speech" | grep -qF -- "$instructions_said"; then
  echo "said after the first question: $instructions_said"
  failed=1
fi
for said in "${!times[@]}"; do
  count=$(grep -cF -- "$said" <<<"$speech" || true)
  ((count == times[$said])) || { echo "said $count times, not ${times[$said]}: $said"; failed=1; }
done
line=0
for said in "${expected[@]}"; do
  at=$(tail -n +"$((line + 1))" <<<"$speech" | grep -nF -- "$said" | head -n 1 | cut -d: -f1)
  if [[ -z $at ]]; then
    echo "not said after line $line: $said"
    failed=1
    break
  fi
  line=$((line + at))
done
# Every key typed for the page reached it: in browse mode Orca takes a
# digit as its own command, a move to the next heading of that level, and
# says there is none ("No more headings at level 3.").
if grep -F -- 'No more ' <<<"$speech"; then
  echo "Orca took a key typed for the page as its own command"
  failed=1
fi
# Nothing of the program's results said twice in other words either: each
# result line in one utterance only, once a run.
for part in "$area_text" "$perimeter_text"; do
  count=$(grep -cF -- "$(trim "$part")" <<<"$speech" || true)
  ((count == 2)) || { echo "said $count times, not twice: $part"; failed=1; }
done
exit "$failed"

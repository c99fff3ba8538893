#!/usr/bin/env bash
# `zquad --help` (app/usage_head.h, then app/usage_posix.cpp or
# app/usage_windows.cpp) and the manual
# page name the same options, formats, exit statuses and environment
# variables; each usage fits a screen of 80 columns and 40 lines, ends with
# the GNU lines for bug reports and the home page, and the Windows one names
# nothing that Windows lacks.
# Usage: usage_matches_manual.sh CXX ROOT BUG_ADDRESS HOME_PAGE
set -u
CXX=$1
ROOT=$2
BUG_ADDRESS=$3
HOME_PAGE=$4
PAGE=$ROOT/man/zquad.1
. "$(dirname "$0")/../checks.sh"


# The usage exactly as the program holds it, through the compiler, for each
# platform: usage_posix.cpp here, usage_windows.cpp in the Windows build.
cat >"$WORK/print_usage.cpp" <<'CODE'
#include <cstdio>
#include "app/usage_text.h"
int main() { std::fwrite(zquad::kUsage.data(), 1, zquad::kUsage.size(), stdout); }
CODE
for platform in posix windows; do
  "$CXX" -std=c++20 -I"$ROOT" -DZQUAD_BUG_ADDRESS="\"$BUG_ADDRESS\"" -DZQUAD_HOME_PAGE="\"$HOME_PAGE\"" -o "$WORK/print_usage_$platform" "$WORK/print_usage.cpp" "$ROOT/app/usage_$platform.cpp" ||
    { echo "FAIL: usage_$platform.cpp does not compile" >&2; exit 1; }
  "$WORK/print_usage_$platform" >"$WORK/usage_$platform"
done
cp "$WORK/usage_posix" "$WORK/usage"
groff -man -Tascii -P-cbou "$PAGE" 2>/dev/null >"$WORK/page"

# The usage's paragraph that starts with the given words, on one line.
usage_paragraph() {
  awk -v start="$1" 'BEGIN { RS = "" } index($0, start) == 1 { gsub(/\n/, " "); print }' "$WORK/usage"
}

# The tags of the first list of a section of the page source: the line after
# each .TP until the section's first .PP, with the alternating-font macros'
# arguments joined as they render, split at commas.
page_tags() {
  awk -v section="$1" '
    /^\.SH / { inside = (substr($0, 5) == section || substr($0, 5) == "\"" section "\""); listed = 0; next }
    !inside { next }
    /^\.PP/ && listed { inside = 0; next }
    /^\.TP/ { tag = 1; listed = 1; next }
    tag {
      tag = 0
      macro = $1; line = substr($0, length(macro) + 2); text = ""; joiner = (macro == ".B" || macro == ".I") ? " " : ""
      while (length(line) > 0) {
        sub(/^ +/, "", line)
        if (line == "") break
        if (substr(line, 1, 1) == "\"") { end = index(substr(line, 2), "\""); word = substr(line, 2, end - 1); line = substr(line, end + 2) }
        else { end = index(line, " "); if (end == 0) end = length(line) + 1; word = substr(line, 1, end - 1); line = substr(line, end + 1) }
        text = text (text == "" ? "" : joiner) word
      }
      gsub(/\\-/, "-", text); gsub(/\\f[A-Z]/, "", text)
      n = split(text, parts, /, */)
      for (i = 1; i <= n; i++) if (parts[i] != "") print parts[i]
    }' "$PAGE" | sort -u
}

same() {
  local what=$1 usage=$2 page=$3
  [ -n "$usage" ] || fail "the usage names no $what"
  [ "$usage" = "$page" ] || fail "$what differ: usage [$(echo $usage)], manual page [$(echo $page)]"
}

# The option names of the usage's option lines, long and short.
usage_options() { grep -E '^ +-' "$1" | grep -oE -- '--?[A-Za-z][A-Za-z-]*[A-Za-z]|-[A-Za-z]' | sort -u; }
# The formats the usage names for --format: "transcript (the default), tsv or json".
usage_formats() {
  tr '\n' ' ' <"$1" | sed 's/.*what standard output gets: //; s/ *(one line.*//; s/ *(the default)//' |
    tr -s ' ' | sed 's/, / /g; s/ or / /g' | tr ' ' '\n' | sort -u
}

for platform in posix windows; do
  CASE=$platform
  usage=$WORK/usage_$platform
  [ "$(head -n 1 "$usage")" = "Usage: zquad [OPTION]...                  the dialogue" ] ||
    fail "first line: $(head -n 1 "$usage")"
  over=$(awk 'length($0) > 79' "$usage")
  [ -z "$over" ] || fail "usage lines over 79 columns: $over"
  [ "$(wc -l <"$usage")" -le 40 ] || fail "$(wc -l <"$usage") lines: more than a screen"
  for example in "zquad 1 -3 2" "zquad --batch < equations.txt"; do
    grep -qxF "  $example" "$usage" || fail "no example $example"
  done
  [ "$(tail -n 2 "$usage")" = "Report bugs to: $BUG_ADDRESS
zquad home page: <$HOME_PAGE>" ] || fail "the last two lines: $(tail -n 2 "$usage")"
  same "options" "$(usage_options "$usage")" "$(page_tags OPTIONS | grep -oE -- '--?[A-Za-z][A-Za-z-]*[A-Za-z]|-[A-Za-z]' | sort -u)"
  same "formats" "$(usage_formats "$usage")" "$(page_tags "OUTPUT FORMATS")"
done
CASE=

same "exit statuses" "$(usage_paragraph "Exit status:" | grep -oP '(?<=: |; )(128\+n|[0-9]+)(?= )' | sort -u)" \
  "$(page_tags "EXIT STATUS")"
same "environment variables" "$(usage_paragraph "Environment:" | grep -oP '\b[A-Z][A-Z_]+\b(?!-)' | sort -u)" \
  "$(page_tags "ENVIRONMENT")"

# Windows has no terminal variables, no signals and no manual page.
for word in COLORFGBG TERM LC_ LANG SIGTSTP signal "man zquad"; do
  grep -qF -- "$word" "$WORK/usage_windows" && fail "the Windows usage names $word"
done

[ "$FAILURES" -gt 0 ] || echo "usage and manual page: the same options, formats, statuses and environment"
finish_checks "usage"

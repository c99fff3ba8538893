#!/usr/bin/env bash
# `zquad --help` (app/usage_text.h) and the manual page name the same options,
# formats, exit statuses and environment variables, and the usage fits a
# terminal of 80 columns.
set -u
CXX=$1
ROOT=$2
PAGE=$ROOT/man/zquad.1
. "$(dirname "$0")/../checks.sh"


# The usage exactly as the program holds it, through the compiler.
cat >"$WORK/print_usage.cpp" <<'CODE'
#include <cstdio>
#include "app/usage_text.h"
int main() { std::fwrite(zquad::kUsage.data(), 1, zquad::kUsage.size(), stdout); }
CODE
"$CXX" -std=c++20 -I"$ROOT" -o "$WORK/print_usage" "$WORK/print_usage.cpp" || { echo "FAIL: usage_text.h does not compile" >&2; exit 1; }
"$WORK/print_usage" >"$WORK/usage"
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

first_line=$(head -n 1 "$WORK/usage")
[ "$first_line" = "Usage: zquad [--format FORMAT] | --help | --version" ] || fail "first line: $first_line"
over=$(awk 'length($0) > 79' "$WORK/usage")
[ -z "$over" ] || fail "usage lines over 79 columns: $over"

same "options" "$(grep -oE -- '--[a-z]+' "$WORK/usage" | sort -u)" \
  "$(grep -oE -- '--[a-z]+' "$WORK/page" | sort -u)"
same "formats" "$(usage_paragraph "Output formats:" | grep -oP '(?<=: |; )[a-z]+(?=;| \()' | sort -u)" \
  "$(page_tags "OUTPUT FORMATS")"
same "exit statuses" "$(usage_paragraph "Exit status:" | grep -oP '(?<=: |; )(128\+n|[0-9]+)(?= )' | sort -u)" \
  "$(page_tags "EXIT STATUS")"
same "environment variables" "$(usage_paragraph "Environment:" | grep -oP '\b[A-Z][A-Z_]+\b(?!-)' | sort -u)" \
  "$(page_tags "ENVIRONMENT")"

[ "$FAILURES" -gt 0 ] || echo "usage and manual page: the same options, formats, statuses and environment"
finish_checks "usage"

#!/usr/bin/env bash
# The bash completion (completion/zquad) in bash with bash-completion loaded,
# as a user's shell has it: zquad's options, the values of --format and
# --precision, whether written --format VALUE or --format=VALUE, file names
# after --batch and nothing where a coefficient goes.
set -u
COMPLETION=$1
. "$(dirname "$0")/../checks.sh"

BASH_COMPLETION=/usr/share/bash-completion/bash_completion
[ -f "$BASH_COMPLETION" ] || { echo "FAIL: no $BASH_COMPLETION (package bash-completion)" >&2; exit 1; }
mkdir -p "$WORK/files"
touch "$WORK/files/equations.txt" "$WORK/files/more.txt"

# complete LINE: the words bash offers for the end of LINE, sorted.
complete_line() {
  (cd "$WORK/files" && bash --norc --noprofile -c '
    . "$1"
    . "$2"
    COMP_LINE=$3
    COMP_POINT=${#COMP_LINE}
    read -r -a COMP_WORDS <<<"$COMP_LINE"
    [[ $COMP_LINE == *" " ]] && COMP_WORDS+=("")
    COMP_CWORD=$((${#COMP_WORDS[@]} - 1))
    complete -p zquad >/dev/null || exit 3
    # compopt works only within a completion that bash itself started.
    compopt() { :; }
    _zquad zquad "${COMP_WORDS[COMP_CWORD]}" "${COMP_WORDS[COMP_CWORD - 1]}"
    printf "%s\n" "${COMPREPLY[@]}" | sort' _ "$BASH_COMPLETION" "$COMPLETION" "$1" 2>&1)
}

# line | the words expected, space-separated
while IFS='|' read -r line expected; do
  CASE="zquad $line<TAB>"
  got=$(complete_line "zquad $line")
  [ "$(echo $got)" = "$expected" ] || fail "offers [$(echo $got)], expected [$expected]"
done <<'CASES'
--f|--format=
--|--batch --format= --help --no-header --precision= --version
-|--batch --format= --help --no-header --precision= --version
--format |json transcript tsv
--format t|transcript tsv
--format=j|json
-f |json transcript tsv
--precision |7 full
--precision=f|full
--no-header --format=|json transcript tsv
--batch |equations.txt more.txt
-b --format=tsv e|equations.txt
--batch --no-header m|more.txt
|
1 -3 |
--help |
CASES

CASE=
[ "$FAILURES" -gt 0 ] || echo "completion: options, --format and --precision values, files after --batch"
finish_checks "completion"

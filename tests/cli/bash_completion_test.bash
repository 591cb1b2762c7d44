#!/usr/bin/env bash
# The bash completion of termalis-cli as bash-completion loads it: each case
# is a line typed (completed at its end), the words the completion must offer
# and the words it must not.
# Arguments: the tool, the completion script.
set -u
tool=$1
script=$2
loader=/usr/share/bash-completion/bash_completion
if [[ ! -r $loader ]]; then
    echo "falta $loader (Debian: bash-completion)" >&2
    exit 1
fi
. "$loader"
. "$script"
PATH="$(cd "$(dirname "$tool")" && pwd):$PATH"
# File names are completed from the folder the user is in.
folder=$(mktemp -d)
trap 'rm -rf "$folder"' EXIT
cd "$folder" && touch clima.TRY notas.txt

# What the completion offers at the end of the line, sorted, space-separated.
# The line is split as bash splits it for a completion: at blanks and at "=".
offered() {
    local line=$1
    COMP_LINE=$line
    COMP_POINT=${#line}
    read -ra COMP_WORDS <<<"${line//=/ = }"
    [[ $line == *[\ =] ]] && COMP_WORDS+=("")
    COMP_CWORD=$((${#COMP_WORDS[@]} - 1))
    COMPREPLY=()
    _termalis_cli termalis-cli "${COMP_WORDS[COMP_CWORD]}" "${COMP_WORDS[COMP_CWORD - 1]}"
    printf '%s\n' "${COMPREPLY[@]}" | sort | tr '\n' ' '
}

failures=0
# line | words offered | words not offered
while IFS='|' read -r line wanted unwanted; do
    [[ -z $line || $line == \#* ]] && continue
    got=" $(offered "$line")"
    for word in $wanted; do
        [[ $got == *" $word "* ]] || { echo "\"$line\": falta $word em:$got"; failures=$((failures + 1)); }
    done
    for word in $unwanted; do
        [[ $got != *" $word "* ]] || { echo "\"$line\": não devia ter $word em:$got"; failures=$((failures + 1)); }
    done
done <<'CASES'
# The commands, and the tool's own options.
termalis-cli |analyse compare check comfort zone chart report explain table adaptive hours zoning --help --version|--mode clima.TRY
termalis-cli co|compare comfort|check chart analyse
# Each command its own options, none of another's; --out where the command prints.
termalis-cli analyse --mo|--mode --months|--ta --met
termalis-cli analyse --|--mode --months --days --hours --format --out --help|--ta --clo
termalis-cli comfort --|--ta --tr --clo --met --save --out --help|--mode --months
termalis-cli report --|--mode --months --out --help|--ta --format
# chart: its kind first, then the options of the chart program.
termalis-cli chart |bioclimatic comfort adaptive|clima.TRY --mode
termalis-cli chart comfort --|--met --pmv-limit --out --scale|--ta
termalis-cli chart comfort |clima.TRY notas.txt|bioclimatic adaptive
# A file where the command reads one, and after an option's values.
termalis-cli analyse |clima.TRY notas.txt|--mode
termalis-cli analyse --months 1 2 |clima.TRY|--mode
termalis-cli analyse --months 1 2 --mo|--mode --months|clima.TRY
# Within an option's values no option is offered.
termalis-cli analyse --months 1 --|| --mode --months
termalis-cli analyse --out |clima.TRY notas.txt|--mode
termalis-cli analyse --out=|clima.TRY notas.txt|--mode
termalis-cli analyse --out=cl|clima.TRY|notas.txt
# A word that is no command: nothing.
termalis-cli nada --|| --mode --help
CASES

if ((failures > 0)); then
    echo "$failures falhas"
    exit 1
fi
echo "a completação oferece o que cada linha pede"

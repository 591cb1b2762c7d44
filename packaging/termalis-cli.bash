# Bash completion of termalis-cli: its commands, and each command's options
# as the tool itself lists them (termalis-cli COMMAND --list-options), so that
# an option added to a command is completed without a change here.

_termalis_cli()
{
    local cur prev words cword split
    _init_completion -s || return

    local tool=${words[0]}
    if ((cword == 1)); then
        COMPREPLY=($(compgen -W "$("$tool" --list-commands 2>/dev/null) --help --version" -- "$cur"))
        return
    fi

    local command=${words[1]}
    local -A values=()
    local name count
    while read -r name count; do
        [[ $name == --* ]] && values[$name]=$count
    done < <("$tool" "$command" --list-options "${words[@]:2:cword-2}" 2>/dev/null)
    ((${#values[@]})) || return

    # The value of an option (--out=FILE, or within the words an option
    # takes) is completed as a file, as most are; the others are numbers or
    # words the help lists.
    if [[ $split == true ]]; then
        _filedir
        return
    fi
    # Walks the words before the one completed, an option with its values at a
    # time: past the completed word, that word is a value.
    local i=2 positional=0
    while ((i < cword)); do
        if [[ -n ${values[${words[i]}]+set} ]]; then
            ((i += values[${words[i]}] + 1))
        else
            [[ ${words[i]} != -* ]] && positional=$((positional + 1))
            ((i++))
        fi
    done
    if ((i > cword)); then
        _filedir
        return
    fi

    if [[ $cur == -* ]]; then
        COMPREPLY=($(compgen -W "${!values[*]}" -- "$cur"))
    elif [[ $command == chart && $positional == 0 ]]; then
        COMPREPLY=($(compgen -W "bioclimatic comfort adaptive" -- "$cur"))
    else
        _filedir
    fi
}
complete -F _termalis_cli termalis-cli

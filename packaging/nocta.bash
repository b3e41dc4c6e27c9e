# bash completion for nocta                                -*- shell-script -*-
# The options come from `nocta --help`, so that they follow the program; the
# names that --center takes come from the catalogue the program would read.

# The folder of the data installed with the nocta found on PATH, as the program
# itself finds it: ../share/nocta beside its bin folder.
_nocta_data_dir()
{
    local program
    program=$(type -P nocta) || return 1
    program=$(readlink -f -- "$program") || return 1
    printf '%s\n' "${program%/*}/../share/nocta"
}

# One name a line: the bodies, then the designations of the catalogue's stars
# (columns 1 to 7 of its lines that are not comments). NOCTA.DAT in the current
# folder is the one the program reads, so it comes first.
_nocta_center_names()
{
    printf '%s\n' Sun Moon Mercury Venus Mars Jupiter Saturn Uranus Neptune Pluto
    local catalogue=NOCTA.DAT data
    if [[ ! -r $catalogue ]]; then
        data=$(_nocta_data_dir) || return 0
        catalogue=$data/NOCTA.DAT
    fi
    [[ -r $catalogue ]] || return 0
    local line name
    while IFS= read -r line || [[ $line ]]; do
        [[ $line == '*'* ]] && continue
        name=${line:0:7}
        while [[ $name == *' ' ]]; do name=${name% }; done
        [[ $name ]] && printf '%s\n' "$name"
    done <"$catalogue"
}

# Names that begin with the word typed, whatever its case; spaces inside a name
# are escaped, as the shell needs them.
_nocta_complete_names()
{
    local typed=${1//\\ / } name
    typed=${typed#[\"\']}
    typed=${typed,,}
    COMPREPLY=()
    while IFS= read -r name; do
        [[ ${name,,} == "$typed"* ]] && COMPREPLY+=("${name// /\\ }")
    done < <(_nocta_center_names)
}

_nocta()
{
    local cur prev words cword split
    _init_completion -s || return

    case $prev in
        --display)
            COMPREPLY=($(compgen -W 'auto window terminal none' -- "$cur"))
            return
            ;;
        --save-maps)
            _filedir -d
            return
            ;;
        --center)
            _nocta_complete_names "$cur"
            return
            ;;
        --help | --version)
            return
            ;;
    esac
    $split && return

    if [[ $cur == -* ]]; then
        COMPREPLY=($(compgen -W '$(_parse_help "$1")' -- "$cur"))
        [[ ${COMPREPLY-} == *= ]] && compopt -o nospace
    fi
} &&
    complete -F _nocta nocta

# ex: filetype=sh

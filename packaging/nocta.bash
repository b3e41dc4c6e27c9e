# bash completion for nocta                                -*- shell-script -*-
# The options come from `nocta --help`, so that they follow the program; the
# names that --center takes come from the data files the program would read.

# The long options that `nocta --help` lists in its option column (a line that
# starts with blanks and a dash, up to the first two blanks in a row); those
# that take a value end in '='.
_nocta_options()
{
    "$1" --help 2>/dev/null |
        sed -n 's/^[[:space:]]\{1,\}\(-[^[:space:]].*\)/\1/p' |
        sed 's/  .*//' | grep -oE -- '--[[:alnum:]][[:alnum:]-]*=?'
}

# The folder of the data installed with the nocta found on PATH, as the program
# itself finds it: ../share/nocta beside its bin folder.
_nocta_data_dir()
{
    local program
    program=$(type -P nocta) || return 1
    program=$(readlink -f -- "$program") || return 1
    printf '%s\n' "${program%/*}/../share/nocta"
}

# The data file NAME that the program reads: the one in the current folder,
# else the one installed with it.
_nocta_data_file()
{
    local data
    if [[ -r $1 ]]; then
        printf '%s\n' "$1"
    elif data=$(_nocta_data_dir) && [[ -r $data/$1 ]]; then
        printf '%s\n' "$data/$1"
    else
        return 1
    fi
}

# The names --center takes that begin with $1, whatever its case, one a line:
# the bodies; the constellations' names and abbreviations (CONSTELLATIONS.DAT);
# the stars' proper names and designations (NOCTA.DAT: the name after the HIP
# number past column 30, and columns 1 to 7); the deep-sky objects'
# designations and names (DEEPSKY.DAT).
_nocta_center_names()
{
    local file
    {
        printf '%s\n' Sun Moon Mercury Venus Mars Jupiter Saturn Uranus Neptune Pluto
        if file=$(_nocta_data_file CONSTELLATIONS.DAT); then
            awk '{ sub(/\r$/, "") } /^\*/ { next }
                NF >= 5 { name = $5; for (i = 6; i <= NF; i++) name = name " " $i; print name; print $1 }' "$file"
        fi
        if file=$(_nocta_data_file NOCTA.DAT); then
            awk '{ sub(/\r$/, "") } /^\*/ { next }
                {
                    designation = substr($0, 1, 7); sub(/[ \t]+$/, "", designation)
                    if (designation != "") designations[++count] = designation
                    rest = substr($0, 31)
                    if (match(rest, /^[ \t]*HIP [0-9]+/)) {
                        proper = substr(rest, RSTART + RLENGTH); gsub(/^[ \t]+|[ \t]+$/, "", proper)
                        if (proper != "") print proper
                    }
                }
                END { for (i = 1; i <= count; i++) print designations[i] }' "$file"
        fi
        # The deep-sky objects of DEEPSKY.DAT: designation (columns 1 to 16),
        # then the names from column 75 on, " | " between them.
        if file=$(_nocta_data_file DEEPSKY.DAT); then
            awk '{ sub(/\r$/, "") } /^\*/ { next }
                {
                    designation = substr($0, 1, 16); sub(/[ \t]+$/, "", designation)
                    if (designation != "") print designation
                    count = split(substr($0, 75), names, / \| /)
                    for (i = 1; i <= count; i++) { gsub(/^[ \t]+|[ \t]+$/, "", names[i]); if (names[i] != "") print names[i] }
                }' "$file"
        fi
    } | NOCTA_TYPED=$1 awk 'BEGIN { typed = tolower(ENVIRON["NOCTA_TYPED"]) }
        index(tolower($0), typed) == 1 && !seen[$0]++'
}

# COMPREPLY: the names that begin with the word typed, quoted as the shell
# needs them where the word stands: each special character (a space, an
# apostrophe, a '!') escaped with a backslash, or, after an opening quote,
# written as that quote takes it (readline adds the closing quote). Inside
# double quotes nothing keeps a '!' from history expansion but single quotes:
# the double quotes are closed around it.
_nocta_complete_names()
{
    local typed=$1 quote="" name
    case $typed in
        \"*) quote=\" typed=${typed#\"} ;;
        \'*) quote=\' typed=${typed#\'} ;;
        *) typed=${typed//\\/} ;;  # names hold no backslash of their own
    esac
    COMPREPLY=()
    while IFS= read -r name; do
        case $quote in
            \") name=${name//\\/\\\\} name=${name//\"/\\\"} name=${name//\$/\\\$} name=${name//\`/\\\`}
                name=${name//!/\"\'!\'\"} ;;
            \') name=${name//\'/\'\\\'\'} ;;
            *) printf -v name '%q' "$name" ;;
        esac
        COMPREPLY+=("$name")
    done < <(_nocta_center_names "$typed")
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
        --save-scale)
            COMPREPLY=($(compgen -W '1 2 3 4 5 6 7 8' -- "$cur"))
            return
            ;;
        --date)
            COMPREPLY=($(compgen -W 'today' -- "$cur"))
            return
            ;;
        --paper)
            COMPREPLY=($(compgen -W 'a4 a3 letter tabloid' -- "$cur"))
            return
            ;;
        --ra | --dec | --width | --time | --stars | --star-scale | --place | --elevation | --tz | --azimuth | --altitude | --events | --help | --version | -h | -V)
            return
            ;;
        # Their values are optional, so they are given only after '='.
        --list)
            if $split; then
                COMPREPLY=($(compgen -W 'tsv' -- "$cur"))
                return
            fi
            ;;
        --labels | --live)
            $split && return
            ;;
        --deep-sky)
            if $split; then
                COMPREPLY=($(compgen -W 'all' -- "$cur"))
                return
            fi
            ;;
        --grid)
            if $split; then
                COMPREPLY=($(compgen -W 'altaz' -- "$cur"))
                return
            fi
            ;;
    esac
    $split && return

    if [[ $cur == -* ]]; then
        COMPREPLY=($(compgen -W '$(_nocta_options "$1")' -- "$cur"))
        [[ ${COMPREPLY-} == *= ]] && compopt -o nospace
    fi
} &&
    complete -F _nocta nocta

# ex: filetype=sh

#!/usr/bin/env bash
# The bash completion as installed: bash-completion's own functions, the script
# from the installation, COMP_WORDS and COMP_CWORD as bash splits a command line.
# Usage: completion.sh CMAKE BUILD_DIR
set -euo pipefail
cmake=$1 build=$2
scratch=$(mktemp -d)
trap 'rm -rf "$scratch"' EXIT
"$cmake" --install "$build" --prefix "$scratch/prefix" >/dev/null
mkdir "$scratch/empty" "$scratch/own"
printf '* a catalogue of its own\r\nzzz Tst00000+0000  1.0  0.00  HIP 1 Zeta Testis\r\nyyy Tst00000+0000  1.0  0.00  HIP 2 Yes!Star\r\n' >"$scratch/own/NOCTA.DAT"

export PATH="$scratch/prefix/bin:$PATH"
export COMPLETION_SCRIPT="$scratch/prefix/share/bash-completion/completions/nocta"
status=0

# complete FOLDER LINE : the completions of LINE's last word, one a line. The
# words are split as bash splits them for completion: at unescaped spaces
# outside quotes, and with '=' a word of its own. compopt does nothing outside a
# live completion.
complete() {
  (cd "$1" && bash --norc --noprofile -c '
    source /usr/share/bash-completion/bash_completion
    source "$COMPLETION_SCRIPT"
    compopt() { :; }
    COMP_LINE=$1
    COMP_POINT=${#COMP_LINE}
    COMP_WORDS=()
    word="" quote=""
    for ((i = 0; i < ${#COMP_LINE}; i++)); do
      c=${COMP_LINE:i:1}
      if [[ $quote ]]; then word+=$c; [[ $c == "$quote" ]] && quote=""
      elif [[ $c == [\"\'"'"'] ]]; then word+=$c; quote=$c
      elif [[ $c == "\\" ]]; then word+=${COMP_LINE:i:2}; ((++i))
      elif [[ $c == " " ]]; then [[ $word ]] && COMP_WORDS+=("$word"); word=""
      elif [[ $c == "=" ]]; then [[ $word ]] && COMP_WORDS+=("$word"); COMP_WORDS+=("="); word=""
      else word+=$c
      fi
    done
    COMP_WORDS+=("$word")
    COMP_CWORD=$((${#COMP_WORDS[@]} - 1))
    _nocta nocta "${COMP_WORDS[COMP_CWORD]}" "${COMP_WORDS[COMP_CWORD - 1]}"
    printf "%s\n" "${COMPREPLY[@]}"' completion "$2")
}

# expect FOLDER 'COMPLETION...' LINE : each completion is among those offered.
expect() {
  local folder=$1 wanted=$2 line=$3
  local offered
  offered=$(complete "$folder" "$line")
  local each
  while IFS= read -r each; do
    if ! grep -qxF -- "$each" <<<"$offered"; then
      echo "FAIL: '$line' does not offer '$each'; it offers:" >&2
      head -n 20 <<<"$offered" >&2
      status=1
    fi
  done <<<"$wanted"
}

# reject FOLDER COMPLETION LINE : that completion is not offered.
reject() {
  local folder=$1 unwanted=$2 line=$3
  if complete "$folder" "$line" | grep -qxF -- "$unwanted"; then
    echo "FAIL: '$line' offers '$unwanted'" >&2
    status=1
  fi
}

empty=$scratch/empty own=$scratch/own

# Options, as nocta --help lists them; those that take a value end in '='.
expect "$empty" $'--center=\n--ra=\n--dec=\n--width=\n--date=\n--time=\n--frame\n--no-frame\n--beep\n--no-beep\n--display=\n--save-maps=\n--no-sound\n--help\n--version' 'nocta --'
expect "$empty" '--display=' 'nocta --di'
reject "$empty" '--no-sound' 'nocta --di'
expect "$empty" $'--no-frame\n--no-beep\n--no-sound' 'nocta --center=Orion --no-'
# Every option offered is one that nocta takes.
for option in $(complete "$empty" 'nocta --'); do
  case $option in
    *=) value=x ;;
    *) value="" ;;
  esac
  message=$( (nocta "$option$value" --version 2>&1 >/dev/null || true) | grep -i "unknown option" || true)
  if [ -n "$message" ]; then
    echo "FAIL: completion offers $option, which nocta does not know: $message" >&2
    status=1
  fi
done
expect "$empty" '--precise' 'nocta --pr'

# Display values, after '=' and as the next word; they are the ones nocta takes.
expect "$empty" 'terminal' 'nocta --display=te'
expect "$empty" 'window' 'nocta --display w'
displays=$(complete "$empty" 'nocta --display=')
listed=$( (nocta --display=bogus 2>&1 || true) | sed -n 's/.*(\(use\|try\) \(.*\)).*/\2/p' | sed 's/, / /g; s/ or / /')
if [ "$(sort <<<"$displays" | xargs)" != "$(tr ' ' '\n' <<<"$listed" | sort | xargs)" ]; then
  echo "FAIL: completion offers displays '$(xargs <<<"$displays")', nocta takes '$listed'" >&2
  status=1
fi
expect "$empty" 'today' 'nocta --date=to'
expect "$empty" $'1\n8' 'nocta --save-scale='
expect "$empty" '8' 'nocta --save-scale 8'
expect "$empty" $'--save-scale=\n--save-svg\n--save-maps=' 'nocta --save-'
expect "$empty" '--figures' 'nocta --fig'
# Optional values come only after '='; the next word is the next option.
expect "$empty" 'tsv' 'nocta --list=t'
expect "$empty" '--labels' 'nocta --list --lab'
reject "$empty" 'tsv' 'nocta --list t'

# Names for --center, from the installed data, whatever the case typed, with
# spaces escaped: bodies, constellations by name and abbreviation, stars by
# proper name and by designation.
expect "$empty" 'Jupiter' 'nocta --center=Jup'
expect "$empty" 'Moon' 'nocta --center mo'
expect "$empty" $'Orion\nOri' 'nocta --center=ori'
expect "$empty" $'Ursa\\ Major\nUrsa\\ Minor' 'nocta --center=ursa'
expect "$empty" 'UMa' 'nocta --center=UM'
expect "$empty" 'Betelgeuse' 'nocta --center betel'
expect "$empty" $'alf\\ Ori\nalf\\ Oph' 'nocta --center=alf\ O'
expect "$empty" 'bet\ Ori' 'nocta --display=none --center=BET\ OR'
reject "$empty" 'HIP 27989' 'nocta --center=HIP'
# Every character the shell would take as its own is quoted: an apostrophe as
# well as a space; after an opening quote, as that quote needs it.
expect "$empty" "Becklin\\'s\\ Star" 'nocta --center=beck'
expect "$empty" "Becklin\\'s\\ Star" "nocta --center Becklin\\'s"
expect "$empty" "Becklin's Star" 'nocta --center "Beck'
expect "$empty" "Becklin'\\''s Star" "nocta --center 'Beck"
expect "$empty" 'Ursa Major' 'nocta --center="Ursa M'
# What the shell makes of each name offered is a name that nocta finds.
while IFS= read -r offered; do
  eval "name=$offered"
  if ! nocta --center="$name" --display=none </dev/null >/dev/null 2>&1; then
    echo "FAIL: the offered $offered reads as '$name', which nocta does not take" >&2
    status=1
  fi
done < <(complete "$empty" 'nocta --center=B'; complete "$empty" 'nocta --center=ursa')
# Each kind of name offered is one that nocta finds.
for name in Jupiter Orion UMa Betelgeuse 'alf Ori'; do
  if ! nocta --center="$name" --display=none </dev/null >/dev/null 2>&1; then
    echo "FAIL: nocta does not take the offered name '$name'" >&2
    status=1
  fi
done
# A catalogue in the current folder is the one nocta reads, so its names count.
expect "$own" $'zzz\\ Tst\nZeta\\ Testis' 'nocta --center=z'
reject "$own" 'alf\ Ori' 'nocta --center=alf'
# A '!' is quoted as each quote needs it, so that history expansion, which
# an interactive shell does inside double quotes, leaves the name whole.
expect "$own" 'Yes\!Star' 'nocta --center=yes'
expect "$own" "Yes\"'!'\"Star" 'nocta --center "Yes'
expect "$own" "Yes!Star" "nocta --center 'Yes"
for line in 'nocta --center=yes' 'nocta --center "Yes' "nocta --center 'Yes"; do
  quote=${line##*=} quote=${quote##* } quote=${quote%%[!\"\']*}
  offered=$(complete "$own" "$line")
  shown=$(printf 'set -H\nprintf "%%s\\n" %s\n' "$quote$offered$quote" | bash --norc --noprofile -i 2>/dev/null | tail -n 1)
  if [ "$shown" != 'Yes!Star' ]; then
    echo "FAIL: '$line' offers $offered, which an interactive shell reads as '$shown'" >&2
    status=1
  fi
done
reject "$empty" 'zzz\ Tst' 'nocta --center=zz'

exit $status

#!/usr/bin/env bash
# Re-staging over a suite that holds the user's work keeps that work.
set -euo pipefail
stage=${1:?kyklo-stage}
w=$(mktemp -d)
trap 'rm -rf "$w"' EXIT
fail() { echo "FAIL: $*"; exit 1; }

mk() { mkdir -p "$(dirname "$1")"; printf '%s' "$2" >"$1"; }

# First build of the suite.
mk "$w/v1/KYKLO 2014/Kyklo 2014" bin-1; chmod +x "$w/v1/KYKLO 2014/Kyklo 2014"
mk "$w/v1/KYKLO 2014/Kyklo.ini" "[Opzioni]"
mk "$w/v1/progetti/default4.kyk" "<v1/>"
mk "$w/v1/KYKLO 2014/Modelli/old.dotx" old
mkdir -p "$w/v1/Relazioni" "$w/v1/KYKLOCAD 2014/Tmp"
"$stage" "$w/v1" "$w/suite" >/dev/null

# The user works in it.
mk "$w/suite/progetti/Mio progetto.kyk" "<mio/>"
mk "$w/suite/Relazioni/Relazione.docx" docx
mk "$w/suite/KYKLOCAD 2014/Tmp/lavoro.dxf" dxf
printf '%s' "[Opzioni]
Percentile=90" >"$w/suite/KYKLO 2014/Kyklo.ini"
printf '%s' "<edited/>" >"$w/suite/progetti/default4.kyk"

# A new build: the program changes, a template goes, a new file comes.
mk "$w/v2/KYKLO 2014/Kyklo 2014" bin-2; chmod +x "$w/v2/KYKLO 2014/Kyklo 2014"
mk "$w/v2/KYKLO 2014/Kyklo.ini" "[Opzioni]
Nuovo=1"
mk "$w/v2/progetti/default4.kyk" "<v2/>"
mk "$w/v2/progetti/default5.kyk" "<v2-5/>"
mkdir -p "$w/v2/Relazioni" "$w/v2/KYKLOCAD 2014/Tmp"
out=$("$stage" "$w/v2" "$w/suite")
# Twice: nothing changes the second time.
"$stage" "$w/v2" "$w/suite" >/dev/null

[ "$(cat "$w/suite/KYKLO 2014/Kyklo 2014")" = bin-2 ] || fail "program not updated"
[ -x "$w/suite/KYKLO 2014/Kyklo 2014" ] || fail "program lost its mode"
[ ! -e "$w/suite/KYKLO 2014/Modelli/old.dotx" ] || fail "retired file left"
[ "$(cat "$w/suite/progetti/Mio progetto.kyk")" = "<mio/>" ] || fail "user project lost"
[ "$(cat "$w/suite/Relazioni/Relazione.docx")" = docx ] || fail "report lost"
[ "$(cat "$w/suite/KYKLOCAD 2014/Tmp/lavoro.dxf")" = dxf ] || fail "Tmp content lost"
grep -q Percentile=90 "$w/suite/KYKLO 2014/Kyklo.ini" || fail "settings overwritten"
[ "$(cat "$w/suite/progetti/default4.kyk")" = "<edited/>" ] || fail "edited example overwritten"
[ "$(cat "$w/suite/progetti/default5.kyk")" = "<v2-5/>" ] || fail "new file not staged"
grep -q "progetti/default4.kyk" <<<"$out" || fail "kept files not told: $out"

# A program file the user never touched and the build dropped goes; one the
# user changed stays.
mk "$w/v3/KYKLO 2014/Kyklo 2014" bin-3
"$stage" "$w/v3" "$w/suite" >/dev/null
[ ! -e "$w/suite/progetti/default5.kyk" ] || fail "unchanged retired example left"
[ -e "$w/suite/progetti/default4.kyk" ] || fail "changed retired example removed"
[ -e "$w/suite/progetti/Mio progetto.kyk" ] || fail "user project removed"

# A suite staged before the list existed: user places keep their content.
mkdir -p "$w/legacy/progetti" "$w/legacy/KYKLO 2014"
printf old >"$w/legacy/KYKLO 2014/Kyklo 2014"
printf mine >"$w/legacy/progetti/default4.kyk"
"$stage" "$w/v2" "$w/legacy" >/dev/null
[ "$(cat "$w/legacy/KYKLO 2014/Kyklo 2014")" = bin-2 ] || fail "legacy program not updated"
[ "$(cat "$w/legacy/progetti/default4.kyk")" = mine ] || fail "legacy project overwritten"
# A file of the user's where the new tree needs a folder: kept aside under a
# name that says so, the folder staged, and told.
printf 'appunti' >"$w/suite/KYKLO 2014/UserGuide"
printf 'mio' >"$w/suite/KYKLO 2014/UserGuide (file dell'utente)"
printf 'altro' >"$w/suite/Support"
mk "$w/v4/KYKLO 2014/Kyklo 2014" bin-4
mk "$w/v4/KYKLO 2014/UserGuide/guida.pdf" pdf
mk "$w/v4/Support/segnali/a.dxf" dxf
out=$("$stage" "$w/v4" "$w/suite") || fail "staging stopped at a file where a folder goes"
[ "$(cat "$w/suite/KYKLO 2014/UserGuide/guida.pdf")" = pdf ] || fail "folder not staged"
[ "$(cat "$w/suite/KYKLO 2014/UserGuide (file dell'utente 2)")" = appunti ] || fail "user file not kept aside"
[ "$(cat "$w/suite/KYKLO 2014/UserGuide (file dell'utente)")" = mio ] || fail "an earlier file replaced"
[ "$(cat "$w/suite/Support (file dell'utente)")" = altro ] || fail "nested: user file not kept aside"
[ "$(cat "$w/suite/Support/segnali/a.dxf")" = dxf ] || fail "nested folder not staged"
grep -q "UserGuide -> KYKLO 2014/UserGuide (file dell'utente 2)" <<<"$out" || fail "move not told: $out"
# A folder of the user's where the tree has a file stays.
mkdir -p "$w/suite/KYKLO 2014/Note.txt"
mk "$w/v5/KYKLO 2014/Note.txt" note
out=$("$stage" "$w/v5" "$w/suite") || fail "staging stopped at a folder where a file goes"
[ -d "$w/suite/KYKLO 2014/Note.txt" ] || fail "user folder replaced"
grep -q "KYKLO 2014/Note.txt" <<<"$out" || fail "kept folder not told: $out"
echo "stage test passed"

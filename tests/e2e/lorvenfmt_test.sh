#!/usr/bin/env bash
# End-to-end tests of the lorvenfmt binary on real files: modes, exit codes,
# line ends, backups, refusals and parallel output.
# Usage: lorvenfmt_test.sh PATH/TO/lorvenfmt
set -u

SOURCE_BINARY=$(realpath "$1")
WORK=$(mktemp -d)
trap 'rm -rf "$WORK"' EXIT
# A private copy of the program, so the LORVEN.INI and LORVEN.CAP beside it
# are the ones each test puts there.
mkdir "$WORK/bin"
cp "$SOURCE_BINARY" "$WORK/bin/lorvenfmt"
FMT="$WORK/bin/lorvenfmt"
# No lorven.toml of the user running the tests may change what they see.
export XDG_CONFIG_HOME=$WORK/user-config
FAILURES=0

fail() { echo "not ok - $CASE: $*"; FAILURES=$((FAILURES + 1)); }
expect_status() { [ "$1" -eq "$2" ] || fail "exit status $1, expected $2"; }
expect_same() { cmp -s "$1" "$2" || fail "$1 and $2 differ"; }
expect_contains() { grep -qF -- "$2" "$1" || fail "$1 lacks '$2': $(head -c 400 "$1")"; }
expect_empty() { [ ! -s "$1" ] || fail "$1 not empty: $(head -c 400 "$1")"; }
# No control byte but the line feed in the file: no C0 control, DEL or C1
# control in UTF-8; the tab too is allowed when a second argument is given.
expect_no_controls() {
    [ "$(LC_ALL=C tr -d "\n\040-\176\200-\377${2:+\t}" <"$1" | wc -c)" -eq 0 ] &&
        ! LC_ALL=C grep -q $'\xc2[\x80-\x9f]' "$1" ||
        fail "$1 holds control bytes: $(od -c "$1" | head -n 5)"
}

# A 49-byte parameter file: the defaults, with the save extension (4
# characters) and capitals by (0 table, 1 rules) given.
write_settings() {
    printf '2.10\x3f\x00\x11\x00\x0f\x00\x00\x00\x3f\x00\x1b\x00\x0f\x00\x00\x00' >"$1"
    printf '\x01\x00\x02\x00\x01\x03\x00\x0'"$3"'\x00\x01\x00\x04%s\x04.LVB\x013\x0272\x00\x01*' \
        "$2" >>"$1"
}

# Each case runs in a fresh directory with a small unformatted source.
begin_case() {
    CASE=$1
    rm -rf "$WORK/case" "$WORK/bin/LORVEN.INI" "$WORK/bin/LORVEN.CAP"
    mkdir "$WORK/case"
    cd "$WORK/case" || exit 1
    printf 'program demo;\nbegin\nwriteln(1+2);\nif a=b then\nc:=d;\nend.\n' >a.pas
}

begin_case "help gives the usage text; bad usage its reason and a hint to --help"
"$FMT" --help >out 2>err; expect_status $? 0
expect_contains out "Usage: lorvenfmt"; expect_empty err
for bad in "--bogus a.pas" "-j 0 a.pas" "--eol cr a.pas" "--check --diff a.pas" "-i" "--warnings=loud a.pas" \
    "--dialect delphi a.pas" "--layout modern a.pas" "--lsp --verbose"; do
    # shellcheck disable=SC2086
    "$FMT" $bad >out 2>err; expect_status $? 2
    [ "$(wc -l <err)" -eq 2 ] && [ "$(tail -n 1 err)" = "Try 'lorvenfmt --help' for more information." ] ||
        fail "$bad: $(cat err)"
    expect_empty out
done
[ ! -e a.LVN ] || fail "bad usage wrote a file"

begin_case "a FILE is formatted beside itself under the save extension"
cp a.pas orig
"$FMT" --stdout a.pas >expected
printf 'old' >a.LVN  # an existing target is overwritten without a question
"$FMT" a.pas >out 2>err; expect_status $? 0
expect_same a.LVN expected; expect_same a.pas orig; expect_empty out; expect_empty err
grep -q '1 + 2' expected || fail "formatted text lacks spacing: $(cat expected)"

begin_case "standard input is formatted to standard output"
"$FMT" --stdout a.pas >expected
"$FMT" <a.pas >out 2>err; expect_status $? 0
expect_same out expected; expect_empty err
"$FMT" --stdout - <a.pas >out; expect_status $? 0
expect_same out expected
cat a.pas | "$FMT" - >out; expect_status $? 0
expect_same out expected
[ "$(ls)" = "$(printf 'a.pas\nerr\nexpected\nout')" ] || fail "files written: $(ls)"

begin_case "--check lists the files that would change and writes nothing"
"$FMT" --stdout a.pas >done.pas
"$FMT" --check done.pas >out 2>err; expect_status $? 0
expect_empty out; expect_empty err
"$FMT" --check a.pas done.pas >out 2>err; expect_status $? 1
[ "$(cat out)" = "a.pas:1: would reformat" ] || fail "check listed: $(cat out)"
[ ! -e a.LVN ] && [ ! -e done.LVN ] || fail "check wrote a target"

begin_case "--diff prints a unified diff that turns the source into the formatted text"
"$FMT" --stdout a.pas >expected
cp a.pas done.pas; cp expected done.pas
"$FMT" --diff a.pas done.pas >out 2>err; expect_status $? 1
expect_empty err
[ "$(head -n 3 out | cut -c1-4)" = "$(printf -- '--- \n+++ \n@@ -')" ] || fail "diff head: $(head -n 3 out)"
expect_contains out "-writeln(1+2);"
grep -q '^+.*1 + 2' out || fail "diff lacks the formatted line"
grep -q 'done.pas' out && fail "an unchanged file was diffed"
if command -v patch >/dev/null; then
    patch -s -o patched a.pas <out || fail "patch refused the diff"
    expect_same patched expected
fi
"$FMT" --diff done.pas >out; expect_status $? 0
expect_empty out

begin_case "names, arguments and diff lines reach a terminal without their control bytes"
hostile=$'\e]0;pwned\a.pas'
printf 'begin\nwriteln(1+2); { \e[2J\x9b }\ny := ` ;\nend.\n' >"$hostile"
"$FMT" --check "$hostile" >out 2>err; expect_status $? 1
[ "$(cat out)" = "?]0;pwned?.pas:1: would reformat" ] || fail "check listed: $(od -c out | head -n 3)"
expect_contains err "?]0;pwned?.pas:3: invalid character '\`' (96)"
expect_no_controls out; expect_no_controls err
for bad in --eol=$'\e[31m' --jobs=$'\e]0;x\a' --settings=$'\e]0;x\a.ini' $'--bogus\e[2J' $'--\xc2\x9b2J'; do
    "$FMT" "$bad" a.pas >out 2>err; expect_status $? 2
    expect_contains err "lorvenfmt: "; expect_no_controls err; expect_empty out
done
# Into a pipe the diff keeps the source's lines whole, so patch applies it;
# only the names in its head are made printable.
"$FMT" --stdout "$hostile" >expected
"$FMT" --diff "$hostile" >out 2>/dev/null; expect_status $? 1
[ "$(head -n 1 out)" = $'--- ?]0;pwned?.pas\t(source)' ] || fail "diff head: $(head -n 1 out | od -c)"
expect_contains out $'\e[2J\x9b }'
if command -v patch >/dev/null; then
    patch -s -o patched "$hostile" <out || fail "patch refused the diff"
    expect_same patched expected
fi
# On a terminal every line of it is made printable.
script -qec "stty -onlcr; '$FMT' --diff '$hostile'" /dev/null </dev/null >out
expect_contains out "+      Writeln(1 + 2); { ?[2J? }"
expect_no_controls out tab  # the tab before "(source)" is the diff's own

begin_case "--in-place keeps the old text as the backup and the file's permissions"
cp a.pas orig
"$FMT" --stdout a.pas >expected
chmod 751 a.pas
"$FMT" -i a.pas >out 2>err; expect_status $? 0
expect_empty out; expect_empty err
expect_same a.pas expected; expect_same a.LVB orig
[ "$(stat -c %a a.pas)" = 751 ] || fail "permissions now $(stat -c %a a.pas)"
ls -a | grep -q '^\.lorven' && fail "a temporary file was left: $(ls -a)"
[ "$(stat -c %a a.LVB)" = 751 ] || fail "backup permissions $(stat -c %a a.LVB)"
# A second run would change nothing: the file, its backup and its inode stay.
before=$(stat -c '%i %Y' a.pas)
touch -d '2001-01-01' a.LVB
"$FMT" --in-place a.pas >out 2>err; expect_status $? 0
expect_empty err
expect_same a.pas expected; expect_same a.LVB orig
[ "$(stat -c '%i %Y' a.pas)" = "$before" ] || fail "an unchanged file was rewritten"
[ "$(stat -c %Y a.LVB)" = "$(date -d 2001-01-01 +%s)" ] || fail "the backup was rewritten"
# The backup holds the source's text, so it is no more readable than the source.
cp orig a.pas
chmod 600 a.pas
"$FMT" -i a.pas; expect_status $? 0
[ "$(stat -c %a a.LVB)" = 600 ] || fail "backup permissions $(stat -c %a a.LVB)"

begin_case "--in-place leaves the source alone when the backup cannot be written"
cp a.pas orig
mkdir a.LVB
"$FMT" -i a.pas >out 2>err; expect_status $? 1
expect_contains err "lorvenfmt: a.pas: cannot write the backup a.LVB; the source is left unchanged"
expect_same a.pas orig

begin_case "a refused file is reported and the others are still formatted"
cp a.pas b.pas
"$FMT" missing.pas a.pas b.pas >out 2>err; expect_status $? 1
[ "$(cat err)" = "lorvenfmt: missing.pas: no such file" ] || fail "stderr: $(cat err)"
[ -s a.LVN ] && [ -s b.LVN ] || fail "the other files were not formatted: $(ls)"
"$FMT" --stdout missing.pas >out 2>err; expect_status $? 1
expect_empty out; expect_contains err "lorvenfmt: missing.pas: no such file"
"$FMT" --stdout a.pas >/dev/full 2>err; expect_status $? 1
expect_contains err "lorvenfmt: a.pas: Error while writing standard output"
printf 'x' >t.LVN
"$FMT" t.LVN >out 2>err; expect_status $? 1
expect_contains err "lorvenfmt: t.LVN: source and target are the same file"
# A name without extension is read as NAME.pas, and the message says so.
"$FMT" missing >out 2>err; expect_status $? 1
expect_contains err "lorvenfmt: missing.pas: no such file"
# A target that cannot be made is named with the reason.
mkdir c.LVN
cp a.pas c.pas
"$FMT" c.pas >out 2>err; expect_status $? 1
expect_contains err "lorvenfmt: c.LVN: cannot write: Is a directory"

begin_case "warnings name the file and line and the run goes on"
printf 'begin\nend;\nend;\nend;\nend;\ny := ` ;\n' >w.pas
"$FMT" w.pas >out 2>err; expect_status $? 0
grep -Eq '^w\.pas:[0-9]+: negative indentation \(improper nesting\)$' err ||
    fail "no negative-indentation warning: $(cat err)"
expect_contains err "w.pas:6: invalid character '\`' (96)"
[ "$(wc -l <w.LVN)" -eq 6 ] || fail "target lost lines: $(cat w.LVN)"

begin_case "-j formats many files in parallel without interleaving their output"
names=()
for i in $(seq -w 1 40); do
    printf 'begin\nend;\nend;\nend;\nend;\nx:=1;\n' >"f$i.pas"
    names+=("f$i.pas")
done
"$FMT" -j 8 --check "${names[@]}" >out 2>err; expect_status $? 1
[ "$(cut -d: -f1 out)" = "$(printf '%s\n' "${names[@]}")" ] || fail "check output: $(head -c 300 out)"
"$FMT" -j 1 --check "${names[@]}" >/dev/null 2>serial
[ "$(wc -l <err)" -ge 80 ] || fail "too few warnings: $(wc -l <err)"
expect_same err serial
[ "$(cut -d: -f1 err | uniq)" = "$(printf '%s\n' "${names[@]}")" ] || fail "warnings interleaved"
"$FMT" --jobs=4 "${names[@]}" 2>/dev/null; expect_status $? 0
[ "$(ls f*.LVN | wc -l)" -eq 40 ] || fail "not every file was formatted"

begin_case "past a thousand warnings a file's further warnings are only counted"
for i in $(seq 1 1234); do echo 'x := ` ;'; done >many.pas
cp many.pas more.pas
"$FMT" -j 2 many.pas more.pas 2>err; expect_status $? 0
[ "$(grep -c '^many\.pas:[0-9]*: invalid character' err)" -eq 1000 ] || fail "warnings shown: $(wc -l <err)"
[ "$(grep -v ': invalid character' err)" = "$(printf 'many.pas: 234 more warnings not shown\nmore.pas: 234 more warnings not shown')" ] ||
    fail "count lines: $(grep -v ': invalid character' err)"
"$FMT" -j 1 many.pas more.pas 2>serial
expect_same err serial

begin_case "--eol sets the line ends written; keep follows the source's first line end"
printf 'begin\r\nx:=1;\r\nend.\r\n' >crlf.pas
printf 'begin\nx:=1;\nend.\n' >lf.pas
"$FMT" --stdout crlf.pas | grep -c $'\r$' | grep -qx 3 || fail "keep lost CR LF"
"$FMT" --stdout lf.pas | grep -q $'\r' && fail "keep added CR to LF lines"
"$FMT" --stdout --eol crlf lf.pas | grep -c $'\r$' | grep -qx 3 || fail "--eol crlf"
"$FMT" --stdout --eol lf crlf.pas | grep -q $'\r' && fail "--eol lf kept CR"
"$FMT" --eol crlf lf.pas; grep -c $'\r$' lf.LVN | grep -qx 3 || fail "--eol crlf beside"
printf 'begin' >none.pas
"$FMT" --stdout none.pas | od -c | grep -q '\\r  \\n' || fail "no line end did not give CR LF"
"$FMT" --stdout lf.pas >lf-done.pas
"$FMT" --check --eol crlf lf-done.pas >out; expect_status $? 1
expect_contains out "lf-done.pas"

begin_case "settings come from beside the program or from --settings"
write_settings "$WORK/bin/LORVEN.INI" ".OUT" 1
"$FMT" a.pas; expect_status $? 0
[ -s a.OUT ] && [ ! -e a.LVN ] || fail "LORVEN.INI beside the program not used: $(ls)"
write_settings my.ini ".NEW" 1
"$FMT" --settings my.ini a.pas; expect_status $? 0
[ -s a.NEW ] || fail "--settings not used: $(ls)"
"$FMT" --settings nowhere.ini a.pas >out 2>err; expect_status $? 2
expect_contains err "nowhere.ini"
printf 'not a settings file at all, but long enough to fill all forty-nine bytes' >bad.ini
"$FMT" --settings bad.ini a.pas >out 2>err; expect_status $? 2

begin_case "in table mode the dictionary is read, used and never written"
write_settings table.ini ".LVN" 0
printf 'WriteLn\nprogram\n' >words.cap
cp words.cap words.orig
"$FMT" --settings table.ini --dictionary words.cap --stdout a.pas >out 2>err; expect_status $? 0
expect_empty err
expect_contains out "WriteLn(1"
expect_contains out "program demo;"  # an unknown word keeps its spelling
expect_same words.cap words.orig
cp words.cap "$WORK/bin/LORVEN.CAP"
"$FMT" --settings table.ini a.pas; expect_status $? 0
expect_contains a.LVN "WriteLn(1"
expect_same "$WORK/bin/LORVEN.CAP" words.orig
"$FMT" --settings table.ini --dictionary nowhere.cap a.pas >out 2>err; expect_status $? 1
expect_contains err "nowhere.cap"

begin_case "a dictionary that overflows stops the program before any file"
write_settings table.ini ".LVN" 0
seq -f 'word%05g' 1 16381 >big.cap
"$FMT" --settings table.ini --dictionary big.cap a.pas >out 2>err; expect_status $? 1
expect_contains err "Dictionary overflow."
[ ! -e a.LVN ] || fail "a file was formatted after the overflow"

begin_case "a link planted at a target or backup name is replaced, never written through"
printf 'precious\n' >../victim
for mode in beside in-place; do
    for plant in "ln -s ../victim" "ln ../victim" "ln -s a.pas" "ln a.pas"; do
        rm -f a.LVN a.LVB; cp ../victim victim.orig; cp a.pas a.orig
        name=a.LVN; flag=; [ $mode = in-place ] && { name=a.LVB; flag=-i; }
        $plant $name
        # shellcheck disable=SC2086
        "$FMT" $flag a.pas >out 2>err; expect_status $? 0
        expect_same ../victim victim.orig
        [ $mode = beside ] && expect_same a.pas a.orig
        [ -f $name ] && [ ! -L $name ] || fail "$mode, $plant: $name is not a file of its own"
        [ "$(stat -c %h $name)" = 1 ] || fail "$mode, $plant: $name still shares its inode"
        cp a.orig a.pas
    done
done
rm -f ../victim
# In place through a link: the file it names is replaced, the link stays.
mkdir real; cp a.pas real/b.pas; cp a.pas b.orig; ln -s real/b.pas b.pas
"$FMT" -i b.pas; expect_status $? 0
[ -L b.pas ] || fail "the link b.pas was replaced"
expect_same real/b.LVB b.orig
"$FMT" --stdout b.orig | cmp -s - real/b.pas || fail "real/b.pas is not formatted"

begin_case "with standard error closed, warnings never land in a file"
printf 'program z;\nbegin\nx:=1 ! 2;\nend.\n' >z.pas
cp z.pas y.pas
"$FMT" -i z.pas 2>&-; expect_status $? 0
"$FMT" -j 2 z.LVB y.pas 2>&-
for f in z.pas y.LVN z.LVB; do
    grep -q 'invalid' "$f" && fail "a warning went into $f"
done

begin_case "a file that is no text is refused in every mode and nothing is written"
for bytes in 'a;\n\0b;\n' 'end.\n\032notes\n' '\377\376a\0;\0' '\376\377\0a\0;'; do
    for flag in "" -i --stdout --check stdin; do
        rm -f t.*; printf "$bytes" >t.pas; cp t.pas t.orig
        if [ "$flag" = stdin ]; then "$FMT" <t.pas >out 2>err; else "$FMT" $flag t.pas >out 2>err; fi
        expect_status $? 1
        expect_contains err "not a text file"
        expect_empty out
        expect_same t.pas t.orig
        [ -e t.LVN ] || [ -e t.LVB ] && fail "'$bytes' $flag wrote $(ls t.*)"
    done
done
printf 'begin\nend.\n\032\032' >t.pas
"$FMT" -i t.pas; expect_status $? 0  # Ctrl-Z bytes that end the file end its text

begin_case "each file once, and no two files of a run share a target or backup"
printf 'unit u;\nend.\n' >u.pas; printf 'x:=1;\n' >u.inc
cp u.pas u.pas.orig; cp u.inc u.inc.orig
"$FMT" -i u.pas u.inc >out 2>err; expect_status $? 1
expect_contains err "lorvenfmt: u.inc: Backup u.LVB is already used by u.pas"
expect_same u.LVB u.pas.orig; expect_same u.inc u.inc.orig
cp u.pas.orig u.pas; rm u.LVB
"$FMT" u.pas u.inc >out 2>err; expect_status $? 1
expect_contains err "lorvenfmt: u.inc: Target u.LVN is already used by u.pas"
"$FMT" --stdout u.pas | cmp -s - u.LVN || fail "u.LVN is not u.pas formatted"
cp a.pas a.orig
"$FMT" -i a.pas ./a.pas "$PWD/a.pas" >out 2>err; expect_status $? 0
expect_same a.LVB a.orig
for i in $(seq 1 40); do printf 'x:=%d;\n' "$i" >p$i.pas; printf 'y:=%d;\n' "$i" >p$i.inc; done
"$FMT" -j 8 p*.pas p*.inc >out 2>err; expect_status $? 1
for i in $(seq 1 40); do
    "$FMT" --stdout p$i.pas | cmp -s - p$i.LVN || fail "p$i.LVN is not p$i.pas formatted"
done

begin_case "only regular files are formatted; a FIFO is not waited on"
mkfifo f.pas
mknod c.pas c 1 3 2>/dev/null || true
for node in f.pas c.pas; do
    [ -e $node ] || continue
    kind=$(stat -c %F $node)
    for flag in "" -i --stdout --check; do
        timeout 10 "$FMT" $flag $node >out 2>err; expect_status $? 1
        expect_contains err "lorvenfmt: $node: is not a regular file"
        [ "$(stat -c %F $node)" = "$kind" ] || fail "$flag replaced the $kind $node"
    done
done

begin_case "files made from a source take its mode, and as root its owner"
chmod 600 a.pas
"$FMT" a.pas; [ "$(stat -c %a a.LVN)" = 600 ] || fail "a.LVN is $(stat -c %a a.LVN)"
printf 'old\n' >a.LVB; chmod 644 a.LVB
"$FMT" -i a.pas; [ "$(stat -c %a a.pas) $(stat -c %a a.LVB)" = "600 600" ] ||
    fail "source and backup are $(stat -c %a a.pas) $(stat -c %a a.LVB)"
if [ "$(id -u)" = 0 ]; then
    printf 'begin\nx:=1\nend.\n' >s.pas
    chown 65534:65534 s.pas; chmod 4755 s.pas
    "$FMT" -i s.pas; expect_status $? 0
    for f in s.pas s.LVB; do
        [ "$(stat -c '%u:%g %a' $f)" = "65534:65534 4755" ] || fail "$f is $(stat -c '%u:%g %a' $f)"
    done
fi

begin_case "empty extensions are refused; an empty file stays empty"
printf 'program' >demo; cp demo demo.orig
printf '2.10\x3f\x00\x11\x00\x0f\x00\x00\x00\x3f\x00\x1b\x00\x0f\x00\x00\x00' >empty.ini
printf '\x01\x00\x02\x00\x01\x03\x00\x01\x00\x01\x00\x00\x00\x00\x00\x00\x04.LVB\x013\x0272\x00\x01*' >>empty.ini
cp a.pas demo.pas
"$FMT" --settings empty.ini demo.pas >out 2>err; expect_status $? 1
expect_contains err "Save extension must not be empty."
printf '2.10\x3f\x00\x11\x00\x0f\x00\x00\x00\x3f\x00\x1b\x00\x0f\x00\x00\x00' >empty.ini
printf '\x01\x00\x02\x00\x01\x03\x00\x01\x00\x01\x00\x04.LVN\x00\x00\x00\x00\x00\x013\x0272\x00\x01*' >>empty.ini
"$FMT" --settings empty.ini -i demo.pas >out 2>err; expect_status $? 1
expect_contains err "Backup extension must not be empty."
expect_same demo demo.orig
: >e.pas
"$FMT" e.pas; expect_status $? 0; expect_empty e.LVN
"$FMT" --check e.pas >out; expect_status $? 0; expect_empty out

begin_case "--warnings: each warning, a line of counts a file, or none; errors always"
printf 'begin\nend;\nend;\nend;\nend;\ny := ` ;\nx := ` ;\n' >w.pas
printf 'begin\nend.\n' | "$FMT" >clean.pas  # formatted already: no warning, no change
"$FMT" --stdout w.pas >expected 2>all; expect_status $? 0
invalid=$(grep -c ': invalid character' all); negative=$(grep -c ': negative indentation' all)
[ "$invalid" -eq 2 ] && [ "$negative" -ge 2 ] || fail "warnings: $(cat all)"
summary="w.pas: $invalid invalid characters, $negative negative indentations"
missing="lorvenfmt: missing.pas: no such file"
for flags in "" "-j 1" "-j 3"; do
    # shellcheck disable=SC2086
    "$FMT" $flags --warnings=summary w.pas missing.pas clean.pas >out 2>err; expect_status $? 1
    [ "$(cat err)" = "$(printf '%s\n%s' "$summary" "$missing")" ] || fail "summary $flags: $(cat err)"
    expect_same w.LVN expected
    for quiet in -q --warnings=none "--warnings none"; do
        rm -f w.LVN
        # shellcheck disable=SC2086
        "$FMT" $flags $quiet w.pas missing.pas clean.pas >out 2>err; expect_status $? 1
        [ "$(cat err)" = "$missing" ] || fail "$quiet $flags: $(cat err)"
        expect_same w.LVN expected
    done
done
"$FMT" --warnings=all w.pas 2>err; expect_status $? 0
expect_same err all
# Standard input and --check too; the check's verdict still goes to
# standard output.
"$FMT" --warnings=summary <w.pas >out 2>err; expect_status $? 0
[ "$(cat err)" = "<stdin>: $invalid invalid characters, $negative negative indentations" ] || fail "stdin: $(cat err)"
expect_same out expected
"$FMT" -q <w.pas >out 2>err; expect_status $? 0
expect_empty err; expect_same out expected
"$FMT" -q --check w.pas clean.pas >out 2>err; expect_status $? 1
expect_empty err; [ "$(cat out)" = "w.pas:1: would reformat" ] || fail "check: $(cat out)"
# A summary counts past the thousand warnings shown.
for i in $(seq 1 1234); do echo 'x := ` ;'; done >many.pas
"$FMT" --warnings=summary many.pas 2>err; expect_status $? 0
[ "$(cat err)" = "many.pas: 1234 invalid characters" ] || fail "many: $(cat err)"

begin_case "--check names the first line that would change"
"$FMT" --stdout a.pas >done.pas
sed '4s/A = B/A=B/' done.pas >line4.pas
head -c -1 done.pas >nolast.pas  # only the last line end is missing
sed 's/$/\r/' done.pas >crlf.pas
"$FMT" --check done.pas line4.pas nolast.pas crlf.pas >out 2>err; expect_status $? 1
[ "$(cat out)" = "$(printf 'line4.pas:4: would reformat\nnolast.pas:6: would reformat')" ] ||
    fail "check: $(cat out)"
expect_empty err
"$FMT" --check --eol lf crlf.pas >out; expect_status $? 1  # only the line ends change
[ "$(cat out)" = "crlf.pas:1: would reformat" ] || fail "--eol lf: $(cat out)"

begin_case "a missing or unreadable file, and a target that cannot be written, each with its reason"
"$FMT" --check missing.pas >out 2>err; expect_status $? 1
[ "$(cat err)" = "lorvenfmt: missing.pas: no such file" ] || fail "missing: $(cat err)"
"$FMT" --check a.pas/x.pas >out 2>err; expect_status $? 1
[ "$(cat err)" = "lorvenfmt: a.pas/x.pas: no such file" ] || fail "through a file: $(cat err)"
# Permissions bind root only through another user.
as_user=()
if [ "$(id -u)" = 0 ]; then
    command -v setpriv >/dev/null && as_user=(setpriv --reuid=65534 --regid=65534 --clear-groups)
    chmod 755 "$WORK" "$WORK/case"
fi
if [ "$(id -u)" != 0 ] || [ ${#as_user[@]} -gt 0 ]; then
    cp a.pas r.pas; chmod 000 r.pas
    for flag in "" --check --diff --stdout; do
        # shellcheck disable=SC2086
        "${as_user[@]}" "$FMT" $flag r.pas >out 2>err; expect_status $? 1
        [ "$(cat err)" = "lorvenfmt: r.pas: cannot read: Permission denied" ] || fail "unreadable $flag: $(cat err)"
    done
    mkdir ro; cp a.pas ro/a.pas; chmod 555 ro
    "${as_user[@]}" "$FMT" ro/a.pas >out 2>err; expect_status $? 1
    [ "$(cat err)" = "lorvenfmt: ro/a.LVN: cannot write: Permission denied" ] || fail "read-only: $(cat err)"
    "${as_user[@]}" "$FMT" -i ro/a.pas >out 2>err; expect_status $? 1
    [ "$(cat err)" = "lorvenfmt: ro/a.pas: cannot write: Permission denied" ] || fail "read-only -i: $(cat err)"
    chmod 755 ro
fi
chmod 700 "$WORK"

begin_case "each file takes the first lorven.toml up the tree; --no-config and -C"
mkdir -p two/deep one
cp a.pas two/deep/b.pas; cp a.pas one/c.pas
printf 'indent = 1\nsave_extension = ".TWO"\n' >two/lorven.toml
printf 'indent = 5\n' >one/lorven.toml
"$FMT" -j 2 a.pas two/deep/b.pas one/c.pas; expect_status $? 0
[ -e a.LVN ] && [ -e two/deep/b.TWO ] && [ -e one/c.LVN ] || fail "targets: $(find . -name '*.LVN' -o -name '*.TWO')"
grep -qx '  Writeln(1 + 2);' two/deep/b.TWO || fail "two/ not indented by 1: $(cat two/deep/b.TWO)"
grep -qx '          Writeln(1 + 2);' one/c.LVN || fail "one/ not indented by 5: $(cat one/c.LVN)"
"$FMT" --stdout a.pas >plain.out
"$FMT" --no-config --stdout two/deep/b.pas >out; expect_same out plain.out
"$FMT" -C indent=1 --stdout a.pas >out
(cd two/deep && "$FMT" --stdout <b.pas) >stdin.out; expect_same out stdin.out

begin_case "a wrong setting names its file and line and touches no file"
mkdir sub; cp a.pas sub/b.pas
printf 'indent = 2\n\nline_lenght = 80\n' >sub/lorven.toml
"$FMT" -i a.pas sub/b.pas >out 2>err; expect_status $? 2
expect_contains err "lorvenfmt: $PWD/sub/lorven.toml:3: unknown key 'line_lenght'"
[ ! -e a.LVB ] && [ ! -e sub/b.LVB ] || fail "a file was touched: $(ls . sub)"
"$FMT" -C indent=3 -C 'eol=cr' a.pas >out 2>err; expect_status $? 2
expect_contains err "lorvenfmt: -C:2: eol takes \"keep\", \"crlf\" or \"lf\", not 'cr'"
printf 'indent = [1]\n' >bad.toml
"$FMT" --settings bad.toml a.pas >out 2>err; expect_status $? 2
expect_contains err "bad.toml:1: indent takes a whole number from 0 to 9, not an array"
[ ! -e a.LVN ] || fail "a.LVN written"

begin_case "--print-settings turns LORVEN.INI into a lorven.toml that formats the same"
# Away from the defaults: reserved words upper, a space before ';', indent
# 2, separator lines of 60 '='.
odd_settings() {
    write_settings "$1" ".OUT" 1
    patch_at() { printf "$2" | dd of="$1" bs=1 seek="$3" conv=notrunc status=none; }
    patch_at "$1" '\x13' 6; patch_at "$1" '\x00' 20; patch_at "$1" '2' 42; patch_at "$1" '60' 44
    patch_at "$1" '=' 48
}
odd_settings "$WORK/bin/LORVEN.INI"
"$FMT" --print-settings >printed.toml 2>err; expect_status $? 0; expect_empty err
expect_contains printed.toml 'save_extension = ".OUT"  # '"$WORK/bin/LORVEN.INI"
expect_contains printed.toml 'eol = "keep"  # default'
expect_contains printed.toml 'layout = "classic"  # default'
expect_contains printed.toml 'separator_filler = "="  # '
expect_contains printed.toml '";" = { before = true, after = true }  # '
"$FMT" -C indent=4 --print-settings a.pas >out; expect_contains out 'indent = 4  # -C'
mkdir conv; cp printed.toml conv/lorven.toml
rm "$WORK/bin/LORVEN.INI"
"$FMT" --print-settings conv/x.pas | grep -v '^#' | sed 's/  #.*//' >back.values
grep -v '^#' printed.toml | sed 's/  #.*//' >printed.values
expect_same back.values printed.values
sources=$(find /usr/share/fpcsrc -name '*.pp' 2>/dev/null | sort | head -n 40)
[ -n "$sources" ] || sources=a.pas
for f in $sources; do
    odd_settings "$WORK/bin/LORVEN.INI"
    "$FMT" --no-config --stdout "$f" >from-ini.out 2>/dev/null
    rm "$WORK/bin/LORVEN.INI"
    "$FMT" --settings conv/lorven.toml --stdout "$f" >from-toml.out 2>/dev/null
    cmp -s from-ini.out from-toml.out || fail "$f formats differently from the printed settings"
done

# The names --check lists in out (each FILE:LINE: would reformat), in names.
names_of_checked() { sed 's/:[0-9]*: would reformat$//' out >names; }

begin_case "a directory is walked by name, past hidden directories and what the ignore rules leave out"
mkdir -p src/.svn src/gen src/lib/deep src/skip
for f in src/Z.PAS src/b.pp src/.svn/h.pas src/gen/g.pas src/lib/a.inc src/lib/keep.inc src/lib/deep/d.dpr \
    src/skip/s.pas src/top.lpr src/lib/top.lpr; do
    cp a.pas $f
done
printf 'not pascal\n' >src/notes.txt
printf '# generated\ngen/\n*.inc\n!keep.inc\n/top.lpr\n' >src/.lorvenignore
printf '!*.inc\n' >src/lib/deep/.lorvenignore
cp a.pas src/lib/deep/e.inc
ln -s .. src/lib/up      # a loop, never entered
ln -s ../b.pp src/lib/link.pas
"$FMT" --check src --exclude skip >out 2>err; expect_status $? 1; expect_empty err
printf 'src/Z.PAS\nsrc/b.pp\nsrc/lib/deep/d.dpr\nsrc/lib/deep/e.inc\nsrc/lib/keep.inc\nsrc/lib/top.lpr\n' >expected
names_of_checked; expect_same names expected
# A FILE named is formatted whatever the rules say; the walk gives each file once.
"$FMT" --check src/ src/gen/g.pas src/b.pp --exclude '**/deep' --exclude '/lib/*.lpr' >out 2>err
expect_status $? 1
printf 'src/Z.PAS\nsrc/b.pp\nsrc/lib/keep.inc\nsrc/skip/s.pas\nsrc/gen/g.pas\n' >expected
names_of_checked; expect_same names expected
cp src/lib/a.inc a.inc.orig
"$FMT" -i src >out 2>err; expect_status $? 0; expect_empty out; expect_empty err
expect_same src/lib/a.inc a.inc.orig; expect_same src/gen/g.pas a.pas
[ -e src/lib/keep.LVB ] && [ -L src/lib/link.pas ] || fail "in place: $(ls src/lib)"
"$FMT" --check src >out 2>err; expect_status $? 0; expect_empty out

begin_case "--files-from names the files one a line, from a file or standard input"
mkdir -p d/sub; cp a.pas d/sub/x.pas; cp a.pas 'two words.pas'
printf '.ignored\n' >d/.lorvenignore; mkdir d/.ignored; cp a.pas d/.ignored/y.pas
printf 'two words.pas\n\nd\nd/.ignored/y.pas\n' >list
"$FMT" --check --files-from list a.pas >out 2>err; expect_status $? 1; expect_empty err
printf 'a.pas\ntwo words.pas\nd/sub/x.pas\nd/.ignored/y.pas\n' >expected
names_of_checked; expect_same names expected
"$FMT" --check --files-from - <list >out 2>err; expect_status $? 1
printf 'two words.pas\nd/sub/x.pas\nd/.ignored/y.pas\n' >expected
names_of_checked; expect_same names expected
"$FMT" --check --files-from missing >out 2>err; expect_status $? 1
expect_contains err "lorvenfmt: missing: cannot read: No such file or directory"
: >empty; timeout 10 "$FMT" --files-from empty >out 2>err; expect_status $? 0
expect_empty out; expect_empty err

begin_case "a directory is no FILE for --stdout, and an empty one reads no standard input"
mkdir d
"$FMT" --stdout d >out 2>err; expect_status $? 2
expect_contains err "--stdout takes one FILE, not a directory"; expect_empty out
timeout 10 "$FMT" --check d >out 2>err; expect_status $? 0; expect_empty out; expect_empty err
"$FMT" - <a.pas >out 2>err; expect_status $? 0  # - still means standard input
grep -q '1 + 2' out || fail "- did not format standard input: $(cat out)"

begin_case "a directory that cannot be read is reported and the walk goes on"
mkdir -p t/shut t/open; cp a.pas t/shut/s.pas; cp a.pas t/open/o.pas; chmod 000 t/shut
as_user=()
if [ "$(id -u)" = 0 ]; then
    # Root reads any directory: the run is made as nobody.
    as_user=(setpriv --reuid=65534 --regid=65534 --clear-groups)
    chmod a+rx "$WORK" "$WORK/bin"
fi
"${as_user[@]}" "$FMT" --check t >out 2>err; expect_status $? 1
expect_contains err "lorvenfmt: t/shut: cannot read: Permission denied"
[ "$(names_of_checked; cat names)" = "t/open/o.pas" ] || fail "checked: $(cat out)"
chmod 755 t/shut

begin_case "--lines changes only the lines asked for, in every mode"
cp a.pas orig
# Line 3 inside its block, as a whole run indents it; the rest as it was.
printf 'program demo;\nbegin\n      Writeln(1 + 2);\nif a=b then\nc:=d;\nend.\n' >expected
"$FMT" --lines 3:3 <a.pas >out 2>err; expect_status $? 0
expect_same out expected; expect_empty err
"$FMT" --stdout --lines=3:3 a.pas >out; expect_status $? 0
expect_same out expected
"$FMT" --lines 3:3 a.pas; expect_status $? 0
expect_same a.LVN expected
"$FMT" --check --lines 3:3 a.pas >out; expect_status $? 1
expect_contains out "a.pas"
"$FMT" --diff --lines 3:3 a.pas >out; expect_status $? 1
expect_contains out "+      Writeln(1 + 2);"
grep -q '^+   begin' out && fail "--diff changed a line outside the range: $(cat out)"
"$FMT" -i --lines 3:3 a.pas; expect_status $? 0
expect_same a.pas expected; expect_same a.LVB orig
"$FMT" --check --lines 3:3 a.pas >out; expect_status $? 0; expect_empty out
"$FMT" --check a.pas >out; expect_status $? 1
"$FMT" --stdout orig >whole
"$FMT" --stdout --lines 4:5 --lines 1:3 --lines 6:60 orig >out; expect_same out whole
"$FMT" --stdout --lines 7:9 orig >out; expect_same out orig
# CR LF lines, the last without an end: the lines outside keep their bytes.
printf 'begin\r\nx:=1;\r\nend.' | "$FMT" --lines 2:2 >out
printf 'begin\r\n      X := 1;\r\nend.' >expected
expect_same out expected

begin_case "--stdin-filename names standard input in messages; bad editor options are bad usage"
printf 'begin\nend;\nend;\nx:=1;\nend.\n' | "$FMT" --stdin-filename 'src/x.pas' >out 2>err
expect_contains err "src/x.pas:5: "
printf 'begin\nend;\nend;\nx:=1;\nend.\n' | "$FMT" >out 2>err
expect_contains err "<stdin>:5: "
for bad in "--lines 5:3 a.pas" "--lines 0:1 a.pas" "--lines 1 a.pas" "--lines 1:2 a.pas orig" \
    "--stdin-filename x.pas a.pas"; do
    cp a.pas orig
    # shellcheck disable=SC2086
    "$FMT" $bad >out 2>err; expect_status $? 2
    expect_contains err "lorvenfmt: --"; expect_empty out
done
[ ! -e a.LVN ] || fail "bad usage wrote a file"

begin_case "standard input takes the settings of the directory of --stdin-filename"
mkdir -p proj/src
printf 'indent = 1\n' >proj/lorven.toml
printf 'begin\nx:=1\nend.\n' >in.pas
"$FMT" --stdin-filename proj/src/a.pas <in.pas >out 2>err; expect_status $? 0
grep -q '^ begin' out || fail "the settings of proj/ were not used: $(cat out)"
"$FMT" <in.pas >out 2>err; expect_status $? 0
grep -q '^   begin' out || fail "the working directory's settings were not used: $(cat out)"

begin_case "with no lorven.toml up the tree, the user's own is read"
mkdir -p xdg/lorven
printf 'indent = 1\n' >xdg/lorven/lorven.toml
printf 'begin\nx:=1\nend.\n' >u.pas
XDG_CONFIG_HOME=$PWD/xdg "$FMT" --stdout u.pas >out 2>err; expect_status $? 0
grep -q '^ begin' out || fail "the user's lorven.toml was not read: $(cat out)"
printf 'indent = 2\n' >lorven.toml
XDG_CONFIG_HOME=$PWD/xdg "$FMT" --stdout u.pas >out 2>err; expect_status $? 0
grep -q '^  begin' out || fail "the project's lorven.toml did not win: $(cat out)"
XDG_CONFIG_HOME=$PWD/xdg "$FMT" --no-config --stdout u.pas >out 2>err; expect_status $? 0
grep -q '^   begin' out || fail "--no-config read a lorven.toml: $(cat out)"

begin_case "--dialect reaches the run in every mode and --verbose names each file's dialect"
cp a.pas b.pas; cp a.pas orig
# The classic dialect, set or chosen, formats as a run with no --dialect.
"$FMT" --stdout a.pas >expected
for dialect in classic auto; do
    "$FMT" --dialect "$dialect" --stdout a.pas >out 2>err; expect_status $? 0
    expect_same out expected; expect_empty err
done
"$FMT" --dialect modern --verbose --stdout a.pas >out 2>err; expect_status $? 0
[ "$(cat err)" = "a.pas: modern" ] || fail "--stdout: $(cat err)"
"$FMT" --dialect=classic --verbose <a.pas >out 2>err; expect_status $? 0
[ "$(cat err)" = "<stdin>: classic" ] || fail "standard input: $(cat err)"
"$FMT" --dialect modern --verbose --stdin-filename 'src/x.pas' <a.pas >out 2>err
[ "$(cat err)" = "src/x.pas: modern" ] || fail "--stdin-filename: $(cat err)"
"$FMT" --dialect modern --verbose --lines 2:3 <a.pas >out 2>err
[ "$(cat err)" = "<stdin>: modern" ] || fail "--lines: $(cat err)"
for mode in --check --diff ""; do
    # shellcheck disable=SC2086
    "$FMT" --dialect modern --verbose -j 2 $mode a.pas missing.pas b.pas >out 2>err
    expect_status $? 1
    [ "$(cat err)" = "$(printf 'a.pas: modern\nlorvenfmt: missing.pas: no such file\nb.pas: modern')" ] ||
        fail "${mode:-beside}: $(cat err)"
done
"$FMT" --dialect modern --verbose -i a.pas >out 2>err; expect_status $? 0
[ "$(cat err)" = "a.pas: modern" ] || fail "-i: $(cat err)"; expect_empty out
# Warnings first, the dialect once the run is done; -q silences warnings only.
printf 'begin\nend;\nend;\nx:=1;\nend.\n' >w.pas
"$FMT" --verbose --stdout w.pas >out 2>err
[ "$(cat err)" = "$(printf 'w.pas:5: negative indentation (improper nesting)\nw.pas: classic')" ] ||
    fail "warnings and dialect: $(cat err)"
"$FMT" --verbose -q --stdout w.pas >out 2>err
[ "$(cat err)" = "w.pas: classic" ] || fail "-q: $(cat err)"
# Names reach the terminal without their control bytes.
cp orig "$(printf 'e\033[2Jx.pas')"
"$FMT" --verbose --check -- "$(printf 'e\033[2Jx.pas')" >out 2>err
[ "$(cat err)" = "e?[2Jx.pas: classic" ] || fail "control bytes: $(od -c err | head -n 3)"

begin_case "--layout standard reaches the run in every mode"
printf 'program p;\nbegin\nif a then\nb;\nend.\n' >s.pas
printf 'program P;\nbegin\n   if A then\n      B;\nend.\n' >want
"$FMT" --layout standard --stdout s.pas >out 2>err; expect_status $? 0
expect_same out want; expect_empty err
"$FMT" -C layout=standard <s.pas >out 2>err; expect_status $? 0; expect_same out want
"$FMT" -C layout=classic --layout standard --stdout s.pas >out 2>err; expect_status $? 0
grep -q '^   begin' out || fail "-C layout=classic did not win over --layout: $(cat out)"
"$FMT" --layout standard --check want >out 2>err; expect_status $? 0; expect_empty out
"$FMT" --check want >out 2>err; expect_status $? 1
"$FMT" --layout standard --stdout --lines 3:3 s.pas >out 2>err; expect_status $? 0
[ "$(sed -n 3p out)" = "   if A then" ] && [ "$(sed -n 4p out)" = "b;" ] || fail "--lines: $(cat out)"
mkdir -p proj && cp s.pas proj/ && printf 'layout = "standard"\n' >proj/lorven.toml
"$FMT" -i proj/s.pas >out 2>err; expect_status $? 0
expect_same proj/s.pas want

begin_case "a UTF-8 byte-order mark is copied, warned about nowhere, and kept by --check, --diff and --lines"
printf '\xEF\xBB\xBF  program p;\nbegin\nx:=1;\nend.\n' >m.pas
printf '\xEF\xBB\xBFprogram P;\n   begin\n      X := 1;\n   end.\n' >want
"$FMT" --stdout m.pas >out 2>err; expect_status $? 0
expect_same out want; expect_empty err
"$FMT" --check want >out 2>err; expect_status $? 0; expect_empty out; expect_empty err
"$FMT" --diff m.pas >out 2>err; expect_status $? 1
expect_contains out "$(printf -- '+\xEF\xBB\xBFprogram P;')"
"$FMT" --stdout --lines 3:3 m.pas >out 2>err; expect_status $? 0
[ "$(head -c 15 out)" = "$(printf '\xEF\xBB\xBF  program p;')" ] || fail "--lines: $(od -c out | head -n 2)"
expect_empty err

echo "lorvenfmt end-to-end: $FAILURES failure(s)"
[ "$FAILURES" -eq 0 ]

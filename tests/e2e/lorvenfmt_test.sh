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

begin_case "help and bad usage give their exit status and the usage text"
"$FMT" --help >out 2>err; expect_status $? 0
expect_contains out "Usage: lorvenfmt"; expect_empty err
for bad in "--bogus a.pas" "-j 0 a.pas" "--eol cr a.pas" "--check --diff a.pas" "-i"; do
    # shellcheck disable=SC2086
    "$FMT" $bad >out 2>err; expect_status $? 2
    expect_contains err "Usage: lorvenfmt"; expect_empty out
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
[ "$(cat out)" = "a.pas" ] || fail "check listed: $(cat out)"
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
[ "$(cat out)" = "?]0;pwned?.pas" ] || fail "check listed: $(od -c out | head -n 3)"
expect_contains err "?]0;pwned?.pas:3: Invalid character in line 3"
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
expect_contains err "lorvenfmt: a.pas: Cannot write backup file a.LVB"
expect_same a.pas orig

begin_case "a refused file is reported and the others are still formatted"
cp a.pas b.pas
"$FMT" missing.pas a.pas b.pas >out 2>err; expect_status $? 1
[ "$(cat err)" = "lorvenfmt: missing.pas: File not found." ] || fail "stderr: $(cat err)"
[ -s a.LVN ] && [ -s b.LVN ] || fail "the other files were not formatted: $(ls)"
"$FMT" --stdout missing.pas >out 2>err; expect_status $? 1
expect_empty out; expect_contains err "lorvenfmt: missing.pas: File not found."
"$FMT" --stdout a.pas >/dev/full 2>err; expect_status $? 1
expect_contains err "lorvenfmt: a.pas: Error while writing standard output"
printf 'x' >t.LVN
"$FMT" t.LVN >out 2>err; expect_status $? 1
expect_contains err "lorvenfmt: t.LVN: Source and Target files must be different."
# A name without extension is read as NAME.pas, and the message says so.
"$FMT" missing >out 2>err; expect_status $? 1
expect_contains err "lorvenfmt: missing: File not found: missing.pas."
# A target that cannot be made is named with the reason.
mkdir c.LVN
cp a.pas c.pas
"$FMT" c.pas >out 2>err; expect_status $? 1
expect_contains err "lorvenfmt: c.pas: Cannot open output file c.LVN: Is a directory."

begin_case "warnings name the file and line and the run goes on"
printf 'begin\nend;\nend;\nend;\nend;\ny := ` ;\n' >w.pas
"$FMT" w.pas >out 2>err; expect_status $? 0
grep -Eq '^w\.pas:([0-9]+): Indentation is negative \(improper nesting\) at line \1\.$' err ||
    fail "no negative-indentation warning: $(cat err)"
expect_contains err "w.pas:6: Invalid character in line 6  (\`,96)."
[ "$(wc -l <w.LVN)" -eq 6 ] || fail "target lost lines: $(cat w.LVN)"

begin_case "-j formats many files in parallel without interleaving their output"
names=()
for i in $(seq -w 1 40); do
    printf 'begin\nend;\nend;\nend;\nend;\nx:=1;\n' >"f$i.pas"
    names+=("f$i.pas")
done
"$FMT" -j 8 --check "${names[@]}" >out 2>err; expect_status $? 1
[ "$(cat out)" = "$(printf '%s\n' "${names[@]}")" ] || fail "check output: $(head -c 300 out)"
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
[ "$(grep -c '^many\.pas:[0-9]*: Invalid character' err)" -eq 1000 ] || fail "warnings shown: $(wc -l <err)"
[ "$(grep -v ': Invalid character' err)" = "$(printf 'many.pas: 234 more warnings not shown\nmore.pas: 234 more warnings not shown')" ] ||
    fail "count lines: $(grep -v ': Invalid character' err)"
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
    grep -q 'Invalid' "$f" && fail "a warning went into $f"
done

begin_case "a file that is no text is refused in every mode and nothing is written"
for bytes in 'a;\n\0b;\n' 'end.\n\032notes\n' '\377\376a\0;\0' '\376\377\0a\0;'; do
    for flag in "" -i --stdout --check stdin; do
        rm -f t.*; printf "$bytes" >t.pas; cp t.pas t.orig
        if [ "$flag" = stdin ]; then "$FMT" <t.pas >out 2>err; else "$FMT" $flag t.pas >out 2>err; fi
        expect_status $? 1
        expect_contains err "is not a text file"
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
        expect_contains err "$node is not a regular file."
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

echo "lorvenfmt end-to-end: $FAILURES failure(s)"
[ "$FAILURES" -eq 0 ]

#!/usr/bin/env bash
# A FAIL on a file that cannot be opened names its whole path, however far
# beyond the 300 bytes that bound the rest of a verdict line, in every
# protocol's own channels. Each row: the file that is missing (its path runs
# through twelve folders that do not exist, each with '&' in its name, which
# testlib's XML writes as &amp;; fb: Kattis' feedback directory), and the
# protocol's call.
# Usage: long_path.sh BIN
set -u
bin=$(cd "$(dirname "$1")" && pwd)/$(basename "$1")
tmp=$(mktemp -d)
trap 'rm -rf "$tmp"' EXIT
cd "$tmp" || exit 1
printf '3\n1 2\n2 3\n' >in.txt
printf '1 2\n2 3\n' >out.txt
: >ans.txt
mkdir fb
deep=$tmp
for k in $(seq 12); do deep+="/folder-$k-of-the-contest-problems-tests&answers"; done
failed=0
fail() { echo "$row: $*"; failed=1; }
# same FILE TEXT: the file holds exactly TEXT.
same() {
  [ "$(cat "$1" 2>/dev/null; printf x)" = "$2x" ] ||
    fail "$1 differs; expected, then got:"$'\n'"$2"$'\n'"$(cat "$1" 2>&1)"
}

# file | protocol
while read -r file protocol; do
  row="$file $protocol"
  path=$deep/042.$file
  in=in.txt out=out.txt ans=ans.txt
  declare "$file=$path"
  name=$file
  case $file in in) name=input ;; out) name=output ;; ans) name=answer ;; esac
  line="FAIL cannot open the $name file '$path': No such file or directory"
  [ "$file" = fb ] &&
    line="FAIL cannot write judgemessage.txt in the feedback directory '$deep': No such file or directory"
  m=${line#FAIL }
  rm -f result.txt result.xml fb/*
  case $protocol in
    testlib)
      "$bin" "$in" "$out" "$ans" >stdout 2>stderr
      status=$? want=3
      same stderr "$line"$'\n'
      ;;
    testlib-result)
      "$bin" "$in" "$out" "$ans" result.txt >stdout 2>stderr
      status=$? want=3
      same result.txt "$m"
      ;;
    testlib-appes)
      "$bin" "$in" "$out" "$ans" result.xml -appes >stdout 2>stderr
      status=$? want=3
      same result.xml "<?xml version=\"1.0\" encoding=\"windows-1251\"?><result outcome = \"fail\">${m//&/&amp;}</result>"$'\n'
      ;;
    kattis)
      "$bin" "$in" "$ans" fb <"$out" >stdout 2>stderr
      status=$? want=1
      same stderr "$line"$'\n'
      same fb/judgemessage.txt "$line"$'\n'
      ;;
    kattis-named)
      "$bin" --judge=kattis "$in" "$ans" "$deep" <"$out" >stdout 2>stderr
      status=$? want=1
      same stderr "$line"$'\n'
      ;;
    cms)
      "$bin" --judge=cms "$in" "$ans" "$out" >stdout 2>stderr
      status=$? want=1
      same stderr "$line"$'\n'
      ;;
  esac
  [ "$status" = "$want" ] || fail "exit status $status, expected $want"
  same stdout ""
done <<'ROWS'
in testlib
in testlib-result
in testlib-appes
in kattis
in cms
ans testlib
ans kattis
ans cms
out testlib
out testlib-appes
out cms
fb kattis-named
ROWS
[ "$failed" = 0 ]

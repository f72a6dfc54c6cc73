# shellcheck shell=bash
# The one format of the case tables, tests/e2e/*.txt and tests/judge/cases.txt,
# sourced by the scripts that read them (tests/e2e/table.sh, tests/judge/run.sh).
#
# A line that starts with '#', and a blank line, is a comment. The comment
# "# name | COLUMN | ..." names the table's columns; every row is a name of
# [a-z0-9_] and ' |', then exactly one field per column, split at '|' and
# trimmed of spaces. A field is read with printf %b after the texts in braces
# are put in, so '\n' is a line feed and '\\x1B' the four bytes \x1B; a
# literal '|', or a leading or trailing space, is written \x7c or \x20.
#
# The texts in braces, upper case for one fixed text, lower case for a family
# with its sizes (the tables' heads work out what their rows expect of them):
#   {T7}            the README's example tree: 7, then the pairs 1 2, 3 4, 1 5,
#                   2 3, 4 7, 1 6, a line each
#   {T7P}           the pairs of {T7} without the count: its listed order
#   {STD}           {T7}'s pairs in std's order: 2 3, 1 2, 1 5, 1 6, 3 4, 4 7
#   {WORSE}         {T7}'s pairs as 4 7, 1 5, 1 6, 3 4, 2 3, 1 2
#   {BROOM}         12, then the path 1 2, ..., 8 9 and the leaves 9 10, 9 11,
#                   9 12
#   {PATH4097D}     the pairs of {path 4097} as 2048 2049, 3073 3074, then the
#                   others from 1 2 up
#   {path N}        N, then 1 2, 2 3, ..., N-1 N
#   {pathback N}    the pairs of {path N} from the far end: N-1 N, ..., 1 2
#   {star N}        N, then 1 2, 1 3, ..., 1 N
#   {findchain N}   N, then N 1, 3 2, 4 3, ..., N N-1: the path 1-N-(N-1)-...-2
#                   whose first listed edge is cut last by the union-find pass
#   {spider L K}    1 + L*K, then L legs of K vertices hung on vertex 1, each
#                   listed from the centre out
#   {starofstars K L} 1 + K + K*L, then 1 2 ... 1 K+1, then L leaves on each
#                   of 2 .. K+1 in turn
#   {rep C K}       the character C K times
#   {depths Y S}    the bare report: "Recursion depth of your solution: Y",
#                   a line break, "Recursion depth of std solution: S"
#   {depths Y S B}  the same and a third line, "... of best solution: B"

# rows_trim TEXT: TEXT without its leading and trailing spaces.
rows_trim() { local s=$1; s=${s#"${s%%[! ]*}"}; s=${s%"${s##*[! ]}"}; printf '%s' "$s"; }

# rows_pairs FAMILY N [K L]: the pairs of a family, escaped for printf %b.
rows_pairs() { awk -v f="$1" -v n="$2" -v k="${3:-0}" -v l="${4:-0}" 'BEGIN {
  if (f == "path") { printf "%d\\n", n; for (i = 1; i < n; i++) printf "%d %d\\n", i, i + 1 }
  if (f == "pathback") { for (i = n - 1; i >= 1; i--) printf "%d %d\\n", i, i + 1 }
  if (f == "star") { printf "%d\\n", n; for (i = 2; i <= n; i++) printf "1 %d\\n", i }
  if (f == "findchain") { printf "%d\\n%d 1\\n", n, n; for (i = 2; i < n; i++) printf "%d %d\\n", i + 1, i }
  if (f == "spider") {
    printf "%d\\n", 1 + k * l
    for (j = 0; j < k; j++) { h = 2 + j * l; printf "1 %d\\n", h; for (i = 1; i < l; i++) printf "%d %d\\n", h + i - 1, h + i }
  }
  if (f == "starofstars") {
    printf "%d\\n", 1 + k + k * l
    for (c = 2; c <= k + 1; c++) printf "1 %d\\n", c
    v = k + 2
    for (c = 2; c <= k + 1; c++) for (i = 0; i < l; i++) printf "%d %d\\n", c, v++
  }
  if (f == "halved4097") {
    printf "2048 2049\\n3073 3074\\n"
    for (i = 1; i <= 4096; i++) if (i != 2048 && i != 3073) printf "%d %d\\n", i, i + 1
  }
}'; }

# rows_expand FIELD: the field's bytes on stdout.
rows_expand() {
  local s=$1 out="" words
  while [[ $s =~ ^([^{]*)\{([^}]*)\}(.*)$ ]]; do
    out+=${BASH_REMATCH[1]}
    s=${BASH_REMATCH[3]}
    read -r -a words <<<"${BASH_REMATCH[2]}"
    case ${words[0]} in
      T7) out+='7\n1 2\n3 4\n1 5\n2 3\n4 7\n1 6\n' ;;
      T7P) out+='1 2\n3 4\n1 5\n2 3\n4 7\n1 6\n' ;;
      STD) out+='2 3\n1 2\n1 5\n1 6\n3 4\n4 7\n' ;;
      WORSE) out+='4 7\n1 5\n1 6\n3 4\n2 3\n1 2\n' ;;
      BROOM) out+='12\n1 2\n2 3\n3 4\n4 5\n5 6\n6 7\n7 8\n8 9\n9 10\n9 11\n9 12\n' ;;
      PATH4097D) out+=$(rows_pairs halved4097 4097) ;;
      path | pathback | star | findchain) out+=$(rows_pairs "${words[0]}" "${words[1]}") ;;
      spider | starofstars) out+=$(rows_pairs "${words[0]}" 0 "${words[1]}" "${words[2]}") ;;
      rep) out+=$(printf "%${words[2]}s" "" | tr ' ' "${words[1]}") ;;
      depths)
        out+="Recursion depth of your solution: ${words[1]}\\nRecursion depth of std solution: ${words[2]}"
        [ ${#words[@]} -gt 3 ] && out+="\\nRecursion depth of best solution: ${words[3]}"
        ;;
      *) echo "rows: unknown text {${words[*]}}" >&2; return 1 ;;
    esac
  done
  printf '%b' "$out$s"
}

# rows_names TABLE: the names of the table's rows, one a line.
rows_names() {
  local line
  while IFS= read -r line; do
    [[ $line =~ ^([a-z0-9_]+)\ \| ]] && printf '%s\n' "${BASH_REMATCH[1]}"
  done <"$1"
}

# rows_get TABLE NAME COLUMN...: the fields of row NAME, trimmed but not
# expanded, in the array ROW (ROW[0] the name). The table's columns must be
# name and the COLUMNs given, and the row must have one field per column.
rows_get() {
  local table=$1 name=$2 line header="" want found=""
  shift 2
  want="# name$(printf ' | %s' "$@")"
  while IFS= read -r line; do
    case $line in
      '# name |'*) header=$line ;;
      "$name |"*) found=$line ;;
    esac
  done <"$table"
  [ "$header" = "$want" ] || { echo "rows: $table names its columns '$header', not '$want'" >&2; return 1; }
  [ -n "$found" ] || { echo "rows: no row named $name in $table" >&2; return 1; }
  local fields=() f
  IFS='|' read -r -a fields <<<"$found|"
  [ ${#fields[@]} -eq $(($# + 1)) ] ||
    { echo "rows: row $name of $table has ${#fields[@]} fields, not $(($# + 1))" >&2; return 1; }
  ROW=()
  for f in "${fields[@]}"; do ROW+=("$(rows_trim "$f")"); done
}

#!/usr/bin/env bash
# Prints what one matching run found, read from the files it left under
# RESULTS_DIR: the total cost, the counts of matched, deleted and inserted
# vertices, then the classes apart from their members (methods and fields):
# those matched with a new name (old name -> new name), the deleted and the
# inserted ones.
#   tools/summary.sh RESULTS_DIR [RUN_NAME]
# RUN_NAME is the stem of the run's files (shop-v1__shop-v2__1__0.5__1__1__0__1);
# without it, the newest run in RESULTS_DIR is read. Another list of a run
# in its place (RUN.csv.csv ..., raw_RUN.csv, raw_GRAPH.csv) is named as what
# it is, status 1.
#
# Files read: RUN.csv (the match result file: header, "ns", "nd" and "ni"
# rows), raw_GRAPH.csv of both graphs (name and category of every vertex, in
# vertex order), raw_RUN.csv_MERGES.csv (the members of merged blocks; graphmat
# writes it on every run, empty when no block was merged). One line rule
# holds for each: carriage returns before a line end are no part of the line.
#
# Every file read is checked for the signs of a cut (a killed run, a
# file-size cap or a full disk), by how graphmat writes it; graphmat ends
# every line of each. A match result file is cut short when its last line
# has no line end, or it holds no "Cost:" line, or no " EDGES," line (that
# follows the vertex rows); it is named with its first row with fewer fields
# than its kind has (ns 12, nd 11, ni 12, ed es1 ei 9), else with the sign. A
# match result file without those signs is whole: rows cut short inside it
# are counted and the first is named (tunnel skips them alike). A raw entity
# list is cut short when it is empty (graphmat writes its header line
# first) or when its last line has no line end. A raw merge list is cut
# short when its last line has no line end, or when it holds fewer lines
# than the whole "ns" rows that pair a merged block (one line each). Each
# cut file is named on standard error.
#
# Every file is also held to the counts of the match result file's header
# line (|V1|=, |V2|=). A raw entity list whose vertex rows are more or fewer
# than its graph's count (a row lost or written twice; a cut list whose
# whole rows and cut line are more than the count) gives no name. A whole
# match result file names each vertex of graph 1 by one row of its vertex
# part (between the " NODES," and " EDGES," lines): an "ns" row its field 1
# (a merged block, numbered from |V1| on, the members its label
# "_34_44__..." names), an "nd" row the next vertex in vertex order without
# a row whose name its label gives; a vertex named by no row or by two, and
# a line of the vertex part that cannot be used (an empty one aside: no
# "ns", "nd" or "ni" row; another number of fields than its kind has,
# counting the commas outside parentheses; a field not empty, no vertex
# number or no number where graphmat writes one; a number beyond graph 1
# without a merged block's label; an "nd" row that names no vertex left),
# are counted and the first is named. A merge line that names other
# vertices than the "ns" row of its block, and lines more than the blocks,
# are named. Each such file is named on standard error.
#
# A summary of such files is partial, and says so on its second line: it
# counts only whole rows (a line without its line end is none) that can be
# used, and no row that names a vertex another row names. The deleted
# vertices are then those of the "nd" rows that count (the vertex of the
# raw entity list whose name the row's label gives), not every vertex
# without a partner; a vertex without a name (past the cut of a raw entity
# list, or of a list that gives none), a deleted merged block and the
# vertex of an "nd" row whose label would also name a vertex without its
# one row have no name: they are counted in the line of all pairs,
# deletions and insertions, and in no group or list. Of the raw merge list
# only the lines that agree with whole "ns" rows count.
# Paths in messages show their control bytes as \xHH.
# Exit status: 0; 1 when a folder, run or file cannot be read (nothing is
# printed on standard output); 2 when the summary is partial (a file cut
# short, or damaged inside: rows cut short or that cannot be used, a vertex
# not accounted for, a raw list that does not agree with the counts).
set -euo pipefail

if [ $# -lt 1 ] || [ $# -gt 2 ] || [ "$1" = "--help" ] || [ "$1" = "-help" ]; then
  echo "Usage: tools/summary.sh RESULTS_DIR [RUN_NAME]" >&2
  echo "  prints the total cost, the counts, and the classes and members matched with" >&2
  echo "  a new name, deleted and inserted by one run (the newest when RUN_NAME is not" >&2
  echo "  given); status 0, 1 when a folder, run or file cannot be read, 2 when a file" >&2
  echo "  it reads is cut short or damaged: rows cut short or that cannot be used in" >&2
  echo "  the match result file, a vertex of graph 1 named by no row or by two, an entity" >&2
  echo "  or merge list that does not agree with the counts of the match result file" >&2
  echo "  (each is named on standard error; the summary says it is partial and counts" >&2
  echo "  only whole rows that can be used)" >&2
  [ $# -ge 1 ] && { [ "$1" = "--help" ] || [ "$1" = "-help" ]; } && exit 0
  exit 1
fi
dir="${1%/}"
# A path as a message names it: each control byte shown as \xHH, so that an
# escape sequence in a name cannot colour the terminal or move its cursor.
shown() {
  SHOWN="$1" LC_ALL=C awk 'BEGIN {
    for (code = 1; code < 32; code++) controlCode[sprintf("%c", code)] = code
    controlCode[sprintf("%c", 127)] = 127
    text = ENVIRON["SHOWN"]
    for (k = 1; k <= length(text); k++) {
      c = substr(text, k, 1)
      printf "%s", (c in controlCode ? sprintf("\\x%02X", controlCode[c]) : c)
    }
  }'
}
[ -d "$dir" ] || { echo "summary: no folder $(shown "$dir")" >&2; exit 1; }

if [ $# -eq 2 ]; then
  run="${2%.csv}"
  # Another list of a run in the place of its match result file: named as
  # what it is (a run name ends in a number, never in ".csv").
  other=""
  case "$run" in
    *.csv.csv.csv) other="match review summary"; named="${run%.csv.csv.csv}" ;;
    *.csv.csv) other="match review report"; named="${run%.csv.csv}" ;;
    *.csv) other="match cost extract"; named="${run%.csv}" ;;
    raw_*.csv_MERGES) other="raw merge list"; named="${run#raw_}"; named="${named%.csv_MERGES}" ;;
    raw_*) [ -e "$dir/${run#raw_}.csv" ] && { other="raw pair list"; named="${run#raw_}"; } ;;
  esac
  # A raw entity list, raw_GRAPH.csv, names no run (a run name ends in its
  # six parameters).
  if [ -z "$other" ] && [ "${run#raw_}" != "$run" ] && ! printf '%s' "$run" | grep -Eq '(__[^_]*){6}$'; then
    echo "summary: $(shown "$dir/$run.csv") is the raw entity list of the graph $(shown "${run#raw_}"), not a match result file: name a run" >&2
    exit 1
  fi
  if [ -n "$other" ]; then
    echo "summary: $(shown "$dir/$run.csv") is the $other of the run $(shown "$named"), not its match result file: name the run, whose match result file is $(shown "$dir/$named.csv")" >&2
    exit 1
  fi
else
  # The newest match result file: RUN.csv beside its raw pair list raw_RUN.csv.
  run=""
  while IFS= read -r base; do
    case "$base" in
      raw_* | sem_* | _* | alternatives_* | *.csv.csv) continue ;;
    esac
    if [ -e "$dir/raw_$base" ]; then
      run="${base%.csv}"
      break
    fi
  done < <(ls -t "$dir" 2>/dev/null | grep '\.csv$')
  [ -n "$run" ] || { echo "summary: no match result file in $(shown "$dir")" >&2; exit 1; }
fi

result="$dir/$run.csv"
# A directory or another file that is not a regular one cannot be read.
readable() { [ -f "$1" ] && [ -r "$1" ]; }
readable "$result" || { echo "summary: cannot read $(shown "$result")" >&2; exit 1; }
# The graph names: the run name without its six parameters.
graphs="$(printf '%s' "$run" | sed -E 's/(__[^_]*){6}$//')"
graph1="${graphs%%__*}"
graph2="${graphs#*__}"
entities1="$dir/raw_$graph1.csv"
entities2="$dir/raw_$graph2.csv"
# graphmat writes the raw merge list on every run, empty when no block was
# merged.
merges="$dir/raw_$run.csv_MERGES.csv"
for f in "$entities1" "$entities2" "$merges"; do
  readable "$f" || { echo "summary: cannot read $(shown "$f")" >&2; exit 1; }
done
# graphmat ends every line of the files read: the number of line ends of a
# file is that of its whole lines; a line read after them was cut.
lineEnds() { echo $(($(wc -l < "$1"))); }

echo "Run $(shown "$run") (in $(shown "$dir"))"
ENTITIES1="$entities1" ENTITIES2="$entities2" MERGES="$merges" RESULT="$result" \
awk -v ends1="$(lineEnds "$entities1")" -v ends2="$(lineEnds "$entities2")" \
    -v mergeEnds="$(lineEnds "$merges")" -v resultEnds="$(lineEnds "$result")" '
  # One line rule for every file read: carriage returns before a line end
  # are no part of the line.
  function lineOf(text) { sub(/\r+$/, "", text); return text }
  # A raw entity list line: "name","Category" (a method name holds commas;
  # after graphmat -w 1 the name has no quotes). Only its first `ends` lines
  # are whole: the rows of their vertices are read, and a line after them
  # (cut) is kept in openLine[path].
  function readEntities(path, ends, name, category,    line, n, cut, k) {
    n = -1; k = 0
    while ((getline line < path) > 0) {
      line = lineOf(line)
      if (++k > ends + 0) { openLine[path] = line; continue }
      if (n >= 0) {
        cut = match(line, /,"[^"]*"$/)
        name[n] = substr(line, 1, cut - 1)
        if (name[n] ~ /^".*"$/) name[n] = substr(name[n], 2, length(name[n]) - 2)
        category[n] = substr(line, cut + 2, RLENGTH - 3)
      }
      n++
    }
    close(path)
    return n < 0 ? 0 : n
  }
  # What shows that a raw entity list of `ends` whole lines is cut short
  # ("" when nothing does): no line at all, or a last line without its line
  # end.
  function entityListCut(path, ends) {
    if (ends == 0 && !(path in openLine)) return "it is empty, without its header line"
    if (path in openLine) return sprintf("its last line, line %d, \"%s\", has no line end", ends + 1, shown(openLine[path]))
    return ""
  }
  # What shows that the `rows` whole vertex rows of a raw entity list of
  # `ends` whole lines do not stand for the vertices the match result file
  # counts for its graph ("" when nothing does): more or fewer rows than it
  # counts; of a list cut short, its whole rows and its cut line more than
  # it counts (an empty list is cut short). No name is taken from such a list.
  function entityListDisagrees(path, ends, rows, counted, sign) {
    if (counted == "" || (ends == 0 && !(path in openLine))) return ""
    if (path in openLine) {
      if (rows + 1 <= counted + 0) return ""
      rows++
    } else if (rows == counted + 0)
      return ""
    return sprintf("it holds %s, where the header line of the match result file counts %d (%s=%d)",
                   many(rows, "vertex row"), counted, sign, counted)
  }
  # Whether the raw entity name `name` of a vertex of category `category`
  # is that of a vertex labelled `label` (a method name adds its parameters
  # in parentheses; "$" reads ".").
  function namedBy(name, category, label) {
    gsub(/\$/, ".", label)
    return name == label || (category == "Method" && index(name, label "(") == 1 && name ~ /\)$/)
  }
  # The member numbers of a vertex text: pieces "N_label_signature___", one after
  # the other (a piece with an empty signature ends in four "_").
  # Marks them matched and returns their names joined by " + " (a member
  # without a name, past the `rows` named rows, by its number).
  function members(text, into, name, rows,    numbers, n, k, names) {
    n = split(memberNumbers(text), numbers, " ")
    names = ""
    for (k = 1; k <= n; k++) {
      into[numbers[k]] = 1
      names = names (names == "" ? "" : " + ") (numbers[k] + 0 >= rows ? "vertex " numbers[k] : name[numbers[k]])
    }
    return names
  }
  # The member numbers of a vertex text, joined by " " (as blockMembers
  # gives them).
  function memberNumbers(text,    numbers) {
    text = "___" text
    numbers = ""
    while (match(text, /___[0-9]+_/)) {
      numbers = numbers (numbers == "" ? "" : " ") (substr(text, RSTART + 3, RLENGTH - 4) + 0)
      text = substr(text, RSTART + RLENGTH)
    }
    return numbers
  }
  # The member numbers of a merged block by its label "_34_44__-terms-",
  # joined by " "; "" when the label is none of a merged block.
  function blockMembers(label,    numbers) {
    if (label !~ /^_[0-9]+(_[0-9]+)*__/) return ""
    numbers = substr(label, 2, index(label, "__") - 2)
    gsub(/_/, " ", numbers)
    return numbers
  }
  # The fields of a row of the vertex part, split at its commas outside
  # parentheses (a label holds a comma only in a parameter list): F[0] ...;
  # returns their number.
  function rowFields(line, F,    n, depth, k, c, field, plain) {
    # Without a parenthesis every comma splits (most rows).
    if (line != "" && index(line, "(") == 0) {
      n = split(line, plain, ",")
      for (k = 1; k <= n; k++) F[k - 1] = plain[k]
      return n
    }
    n = 0; depth = 0; field = ""
    for (k = 1; k <= length(line); k++) {
      c = substr(line, k, 1)
      if (c == "," && depth == 0) { F[n++] = field; field = ""; continue }
      if (c == "(") depth++
      else if (c == ")" && depth > 0) depth--
      field = field c
    }
    F[n++] = field
    return n
  }
  # A number as graphmat prints a double (nan and inf too).
  function isNumber(text) {
    return text ~ /^[-+]?([0-9]+\.?[0-9]*|\.[0-9]+)([eE][-+]?[0-9]+)?$/ || text ~ /^-?(nan|inf)$/
  }
  # The first of the fields `from` to `to` of F that is not empty, as a
  # reason a row cannot be used ("" when all are empty).
  function notEmpty(F, from, to,    k) {
    for (k = from; k <= to; k++)
      if (F[k] != "") return sprintf("its field %d, \"%s\", is not empty", k, shown(F[k]))
    return ""
  }
  # The first of the fields `from` to `to` of F that is no number, as a
  # reason a row cannot be used ("" when all are numbers).
  function noNumber(F, from, to,    k) {
    for (k = from; k <= to; k++)
      if (!isNumber(F[k])) return sprintf("its field %d, \"%s\", is no number", k, shown(F[k]))
    return ""
  }
  # Why a whole line of the vertex part, of `fields` fields (split by
  # rowFields into F), cannot be used ("" when it can): no "ns", "nd" or
  # "ni" row (its field 0 changed, a byte-order mark before it); another
  # number of fields than its kind has (a row joined to the next one has
  # more); a field not empty, or no vertex number or no number, where
  # graphmat writes one; a number of graph 1 at or above its count without
  # the label of a merged block of graph 1.
  function unusable(kind, fields, F,    why, size, member, k) {
    if (kind != "ns" && kind != "nd" && kind != "ni") return "is no \"ns\", \"nd\" or \"ni\" row"
    if (fields != fieldsOf[kind] + 0)
      return sprintf("has %d fields, where an \"%s\" row has %d", fields, kind, fieldsOf[kind])
    if (kind == "nd") {
      if ((why = notEmpty(F, 2, 7)) != "" || (why = noNumber(F, 8, 9)) != "") return why
      return notEmpty(F, 10, 10)
    }
    if (F[1] !~ /^[0-9]+$/) return sprintf("its field 1, \"%s\", is no vertex number", shown(F[1]))
    if (kind == "ni") return ""
    if (F[2] !~ /^[0-9]+$/) return sprintf("its field 2, \"%s\", is no vertex number", shown(F[2]))
    if ((why = notEmpty(F, 5, 7)) != "" || (why = noNumber(F, 8, 11)) != "") return why
    if (F[1] + 0 >= count1) {
      size = split(blockMembers(F[3]), member, " ")
      for (k = 1; k <= size; k++)
        if (member[k] + 0 >= count1) size = 0
      if (size == 0)
        return sprintf("its vertex %d is none of graph 1 (%s=%d) and its label \"%s\" none of a merged block",
                       F[1], (counted1 == "" ? "raw entity list rows" : "|V1|"), count1, shown(F[3]))
    }
    return ""
  }
  function group(category) {
    if (category == "Class") return "class"
    if (category == "Method" || category == "Field") return "member"
    if (category == "Package") return "package"
    return "other"
  }
  function list(title, key, count,    k) {
    printf "%s:\n", title
    if (count == 0) { print "  (none)"; return }
    for (k = 1; k <= count; k++) print "  " lines[key, k]
  }
  # "1 line", "2 lines".
  function many(count, what) { return count " " what (count == 1 ? "" : "s") }
  # A line or a path as a message quotes it: each control byte shown as
  # \xHH, so that a carriage return cannot send the cursor back over the
  # message nor an escape sequence colour the terminal.
  function shown(text,    out, k, c) {
    out = ""
    for (k = 1; k <= length(text); k++) {
      c = substr(text, k, 1)
      out = out (c in controlCode ? sprintf("\\x%02X", controlCode[c]) : c)
    }
    return out
  }
  function add(key, text) { lines[key, ++counts[key]] = text }
  function cutShort(what, path, sign) {
    if (sign == "") return
    printf "summary: the %s %s is cut short: %s; the summary above counts only its whole rows\n",
           what, shown(path), sign > "/dev/stderr"
  }
  function disagrees(what, path, sign, ending) {
    if (sign == "") return
    printf "summary: the %s %s does not agree with the match result file: %s; %s\n",
           what, shown(path), sign, ending > "/dev/stderr"
  }
  # The name of vertex `i` of graph 1 in a message ("" without one).
  function named1(i) { return i < n1 ? sprintf(", \"%s\"", shown(name1[i])) : "" }
  BEGIN {
    entities1 = ENVIRON["ENTITIES1"]; entities2 = ENVIRON["ENTITIES2"]
    merges = ENVIRON["MERGES"]; result = ENVIRON["RESULT"]
    for (code = 1; code < 32; code++) controlCode[sprintf("%c", code)] = code
    controlCode[sprintf("%c", 127)] = 127
    # The fields of each row kind that graphmat writes (a label holding a
    # "," adds fields); a row with fewer was cut and is not counted.
    split("ns 12 nd 11 ni 12 ed 9 es1 9 ei 9", kinds, " ")
    for (k = 1; k in kinds; k += 2) fieldsOf[kinds[k]] = kinds[k + 1]

    # The match result file: its header, and its whole rows of the vertex
    # part kept for the reading below.
    lineNumber = 0; shortRow = ""; shortRows = 0; costLine = 0; edgesLine = 0
    counted1 = ""; counted2 = ""; rows = 0
    while ((getline line < result) > 0) {
      line = lineOf(line)
      lineNumber++; lastLine = line
      # Past its line ends, the cut last line: only its fields are looked at.
      whole = lineNumber <= resultEnds + 0
      if (whole && line ~ /^Cost:/) {
        split(line, head, " "); cost = substr(head[1], 6); costLine = 1
        if (match(line, / \|V1\|=[0-9]+/)) counted1 = substr(line, RSTART + 6, RLENGTH - 6) + 0
        if (match(line, / \|V2\|=[0-9]+/)) counted2 = substr(line, RSTART + 6, RLENGTH - 6) + 0
      }
      if (whole && line ~ /^ EDGES,/) edgesLine = 1
      kind = line; sub(/,.*/, "", kind)
      if (kind in fieldsOf && (n = split(line, f, ",")) < fieldsOf[kind] + 0) {
        if (shortRows++ == 0)
          shortRow = sprintf("line %d, \"%s\", has %d of the %d fields of an \"%s\" row", lineNumber, shown(line), n,
                             fieldsOf[kind], kind)
        continue
      }
      # The vertex part: the lines after the " NODES," banner (without
      # one, after the header lines) up to the " EDGES," banner; an empty
      # line is none.
      if (whole && line ~ /^ NODES,/ && !nodesLine) { nodesLine = lineNumber; rows = 0; continue }
      if (whole && !edgesLine && line != "" && line !~ /^(Cost:|Penalties : )/) {
        rowLine[++rows] = lineNumber; rowText[rows] = line
      }
    }
    close(result)
    openEnd = lineNumber > resultEnds + 0
    resultCut = openEnd || !costLine || !edgesLine

    # The raw entity lists: names are taken only from a list whose rows
    # stand for the vertices counted (of a list cut short, its whole rows).
    n1 = readEntities(entities1, ends1, name1, cat1)
    n2 = readEntities(entities2, ends2, name2, cat2)
    cut1 = entityListCut(entities1, ends1); cut2 = entityListCut(entities2, ends2)
    apart1 = entityListDisagrees(entities1, ends1, n1, counted1, "|V1|")
    apart2 = entityListDisagrees(entities2, ends2, n2, counted2, "|V2|")
    if (apart1 != "") { n1 = 0; cut1 = "" }
    if (apart2 != "") { n2 = 0; cut2 = "" }
    # The vertex counts of the two graphs: a greater number is a merged
    # block; those of the match result file where it counts them.
    count1 = counted1 != "" ? counted1 + 0 : n1
    count2 = counted2 != "" ? counted2 + 0 : n2

    # Which vertices of graph 1 each whole row names: an "ns" row its field
    # 1 (of a merged block, its members); an "nd" row the next vertex in
    # vertex order that no "ns" row names and no earlier "nd" row named,
    # whose name its label gives (of a merged block, its members). A vertex
    # that no row, or two rows, name is not accounted for.
    badRows = 0; badRow = ""
    for (r = 1; r <= rows; r++) {
      fields = rowFields(rowText[r], F); kind = F[0]
      why = unusable(kind, fields, F)
      if (why != "") {
        if (badRows++ == 0) badRow = sprintf("line %d, \"%s\", %s", rowLine[r], shown(rowText[r]), why)
        continue
      }
      rowKind[r] = kind
      if (kind == "ni") { rowX[r] = F[1] + 0; continue }
      if (kind == "nd") { rowLabel[r] = F[1]; continue }
      rowX[r] = F[1] + 0; rowY[r] = F[2] + 0
      rowNames[r] = rowX[r] < count1 ? rowX[r] "" : blockMembers(F[3])
      rowMembers2[r] = rowY[r] < count2 ? rowY[r] "" : blockMembers(F[4])
      nn = split(rowNames[r], v, " ")
      for (k = 1; k <= nn; k++) { times[v[k] + 0]++; byPair[v[k] + 0] = 1 }
    }
    next1 = 0
    for (r = 1; r <= rows; r++) {
      if (!(r in rowKind) || rowKind[r] != "nd") continue
      rowNames[r] = blockMembers(rowLabel[r])
      if (rowNames[r] != "") rowBlock[r] = 1
      else {
        for (i = next1; i < count1; i++)
          if (!(i in byPair) && !(i in byDeletion) && (i >= n1 || namedBy(name1[i], cat1[i], rowLabel[r]))) break
        if (i >= count1) {
          delete rowKind[r]
          if (badRows++ == 0)
            badRow = sprintf("line %d, \"%s\", names no vertex of graph 1 without a row", rowLine[r], shown(rowText[r]))
          continue
        }
        next1 = i + 1; rowNames[r] = i ""
      }
      nn = split(rowNames[r], v, " ")
      for (k = 1; k <= nn; k++) { times[v[k] + 0]++; byDeletion[v[k] + 0] = 1 }
    }
    # A whole file is held to its count |V1|: each vertex named by one row.
    # Past the last vertex a row names (and the rows of the entity list),
    # every vertex the count claims is named by none: they are counted, not
    # walked, so that no count decides a loop of its own.
    unaccounted = 0; firstUnaccounted = ""
    if (!resultCut && counted1 != "") {
      top = n1
      for (i in times) if (i + 1 > top) top = i + 1
      if (top > count1) top = count1
      for (i = 0; i < top; i++)
        if (times[i] + 0 != 1) {
          if (unaccounted++ == 0)
            firstUnaccounted = sprintf("vertex %d%s, named by %s", i, named1(i),
                                       times[i] + 0 == 0 ? "no row" : many(times[i], "row"))
        }
      if (count1 > top) {
        if (unaccounted == 0) firstUnaccounted = sprintf("vertex %d%s, named by no row", top, named1(top))
        unaccounted += count1 - top
      }
    }
    # A row counts when it can be used and no other row names a vertex it
    # names. An "nd" row whose label would also name a vertex not accounted
    # for (a method of the same name) counts without a name.
    for (r = 1; r <= rows; r++) {
      if (!(r in rowKind) || rowKind[r] == "ni") continue
      nn = split(rowNames[r], v, " ")
      for (k = 1; k <= nn; k++)
        if (v[k] + 0 >= count1 || times[v[k] + 0] != 1) delete rowKind[r]
      if (unaccounted > 0 && r in rowKind && rowKind[r] == "nd" && !(r in rowBlock))
        for (i = 0; i < count1 && i < n1; i++)
          if (times[i] + 0 != 1 && namedBy(name1[i], cat1[i], rowLabel[r])) { rowUnnamed[r] = 1; break }
    }
    resultPartial = resultCut || shortRows > 0 || badRows > 0 || unaccounted > 0

    # The whole rows that count.
    blockRows = 0; deletedRows = 0
    for (r = 1; r <= rows; r++) {
      if (!(r in rowKind)) continue
      if (rowKind[r] == "ni") { inserted[rowX[r]] = 1; continue }
      if (rowKind[r] == "nd") { deletedRow[++deletedRows] = r; continue }
      x = rowX[r]; y = rowY[r]
      pairs++
      # A merged block: its members come from the merge list.
      if (x >= count1 || y >= count2) { blockRow[++blockRows] = r; continue }
      matched1[x] = 1; matched2[y] = 1
      # A vertex without a name in a raw entity list: no name is made up.
      if (x >= n1 || y >= n2) { unnamedPairs++; continue }
      g = group(cat1[x])
      counts[g "matched"]++
      if (name1[x] != name2[y]) {
        renamed++
        text = name1[x] " -> " name2[y]
        if (g != "class") text = sprintf("%-7s %s", cat1[x], text)
        add(g "renamed", text)
      }
    }

    # One merge line per "ns" row of a merged block, in the same order; a
    # line counts with the row of its block, when it names the vertices the
    # row names (of a match result file not whole, only whole rows count).
    merged = 0; mergeLines = 0; mergeOpen = 0; mergeApart = ""
    while ((getline line < merges) > 0) {
      line = lineOf(line)
      if (++mergeLines > mergeEnds + 0) { mergeOpen = 1; break }
      if (mergeLines > blockRows) continue
      # "vertex text 1","vertex text 2",Category,similarity
      split(line, sides, "\",\"")
      if (mergeLines <= blockRows) {
        r = blockRow[mergeLines]
        if (memberNumbers(substr(sides[1], 2)) != rowNames[r] || memberNumbers(sides[2]) != rowMembers2[r]) {
          if (mergeApart == "")
            mergeApart = sprintf("its line %d, \"%s\", names other vertices than the \"ns\" row of its merged block, line %d, \"%s\"",
                                 mergeLines, shown(line), rowLine[r], shown(rowText[r]))
          continue
        }
      }
      old = members(substr(sides[1], 2), matched1, name1, n1)
      add("merged", old " -> " members(sides[2], matched2, name2, n2))
      merged++
    }
    close(merges)
    mergeLines = mergeEnds + 0

    mergesCut = ""
    if (mergeOpen) mergesCut = sprintf("its last line, line %d, \"%s\", has no line end", mergeLines + 1, shown(line))
    else if (mergeLines > blockRows && !resultPartial)
      mergeApart = sprintf("it holds %s, where the \"ns\" rows of the match result file pair %s (one line each)",
                           many(mergeLines, "line"), many(blockRows, "merged block"))
    else if (mergeLines < blockRows)
      mergesCut = sprintf("it holds %s, where the whole \"ns\" rows of the match result file pair %s (one line each)",
                          many(mergeLines, "line"), many(blockRows, "merged block"))
    partial = resultPartial || cut1 != "" || cut2 != "" || apart1 != "" || apart2 != "" || mergesCut != "" || mergeApart != ""

    deleted = 0
    if (!partial) {
      for (i = 0; i < n1; i++)
        if (!(i in matched1)) {
          deleted++; g = group(cat1[i])
          add(g "deleted", (g == "class" ? "" : sprintf("%-7s ", cat1[i])) name1[i])
        }
    } else {
      # The deleted ones are those of the "nd" rows that count, in vertex
      # order.
      for (k = 1; k <= deletedRows; k++) {
        deleted++; i = rowNames[deletedRow[k]] + 0
        if (deletedRow[k] in rowBlock || deletedRow[k] in rowUnnamed || i >= n1) { unnamedDeleted++; continue }
        g = group(cat1[i])
        add(g "deleted", (g == "class" ? "" : sprintf("%-7s ", cat1[i])) name1[i])
      }
    }
    insertedCount = 0
    for (j = 0; j < n2; j++)
      if (j in inserted) {
        insertedCount++; g = group(cat2[j])
        add(g "inserted", (g == "class" ? "" : sprintf("%-7s ", cat2[j])) name2[j])
      }
    if (partial)
      for (j in inserted)
        if (j + 0 >= n2) { insertedCount++; unnamedInserted++ }

    if (partial) {
      unnamed = ""
      if (unnamedPairs + unnamedDeleted + unnamedInserted > 0)
        unnamed = sprintf("; %s, %d deleted and %d inserted vertices without a name in a raw entity list are in no group below",
                          many(unnamedPairs + 0, "matched pair"), unnamedDeleted, unnamedInserted)
      printf "Partial summary: only whole rows count (standard error names what is cut)%s\n", unnamed
    }
    if (costLine) printf "Total cost: %s\n", cost
    else print "Total cost: unknown (no whole \"Cost:\" line)"
    printf "Matched pairs: %d (%d with a new name, %d with a merged block); deleted: %d; inserted: %d\n",
           pairs, renamed, merged, deleted, insertedCount
    split("class member package other", groups, " ")
    split("Classes|Members (methods and fields)|Packages|Other vertices", titles, "|")
    for (k = 1; k <= 4; k++) {
      g = groups[k]
      printf "%s: %d matched (%d with a new name), %d deleted, %d inserted\n", titles[k],
             counts[g "matched"], counts[g "renamed"], counts[g "deleted"], counts[g "inserted"]
    }
    if (merged > 0) {
      print ""
      list("Merged blocks (old members -> new members)", "merged", merged)
    }
    for (k = 1; k <= 2; k++) {
      g = groups[k]
      print ""
      list(titles[k] " matched with a new name (old name -> new name)", g "renamed", counts[g "renamed"])
      list(titles[k] " deleted (only in the old version)", g "deleted", counts[g "deleted"])
      list(titles[k] " inserted (only in the new version)", g "inserted", counts[g "inserted"])
    }

    # A file is cut short by its signs; a short row inside a whole file
    # was damaged otherwise.
    if (resultCut) {
      cut = shortRow
      if (cut == "" && openEnd) cut = sprintf("its last line, line %d, \"%s\", has no line end", lineNumber, shown(lastLine))
      if (cut == "" && !costLine) cut = "it holds no \"Cost:\" line"
      if (cut == "") cut = sprintf("it ends after line %d, before its edge rows (no \" EDGES,\" line)", lineNumber)
      cutShort("match result file", result, cut)
    } else if (shortRows > 0)
        printf "summary: the match result file %s is whole, but %d of its rows %s cut short (the first: %s); the summary above counts only its whole rows\n",
               shown(result), shortRows, (shortRows == 1 ? "is" : "are"), shortRow > "/dev/stderr"
    if (badRows > 0)
      printf "summary: the match result file %s holds %s that cannot be used (the first: %s); the summary above counts only the rows it can use\n",
             shown(result), many(badRows, "row"), badRow > "/dev/stderr"
    if (unaccounted > 0)
      printf "summary: the match result file %s does not account for %d of the %d vertices of graph 1 (|V1|=%d; the first: %s): a row lost, damaged or written twice; the summary above counts only the rows of the others\n",
             shown(result), unaccounted, count1, count1, firstUnaccounted > "/dev/stderr"
    cutShort("raw entity list", entities1, cut1)
    disagrees("raw entity list", entities1, apart1, "the summary above takes no name from it")
    if (entities2 != entities1) {
      cutShort("raw entity list", entities2, cut2)
      disagrees("raw entity list", entities2, apart2, "the summary above takes no name from it")
    }
    cutShort("raw merge list", merges, mergesCut)
    disagrees("raw merge list", merges, mergeApart, "the summary above counts only the lines that agree")
    if (partial) exit 2
  }
'

#!/usr/bin/env bash
# Prints what one matching run found, read from the files it left under
# RESULTS_DIR: the total cost, the counts of matched, deleted and inserted
# vertices, then the classes apart from their members (methods and fields):
# those matched with a new name (old name -> new name), the deleted and the
# inserted ones.
#   tools/summary.sh RESULTS_DIR [RUN_NAME]
# RUN_NAME is the stem of the run's files (shop-v1__shop-v2__1__0.5__1__1__0__1);
# without it, the newest run in RESULTS_DIR is read.
#
# Files read: RUN.csv (the match result file: header, "ns", "nd" and "ni"
# rows), raw_GRAPH.csv of both graphs (name and category of every vertex, in
# vertex order), raw_RUN.csv_MERGES.csv (the members of merged blocks).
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
# first), when its last line has no line end, or when it holds fewer vertex
# rows than the header line of the match result file counts (|V1|, |V2|). A
# raw merge list is cut short when its last line has no line end, or when it
# holds fewer lines than the whole "ns" rows that pair a merged block (one
# line each). Each cut file is named on standard error.
#
# A summary of such files is partial, and says so on its second line: it
# counts only whole rows (a line without its line end is none). The deleted
# vertices are then those of the whole "nd" rows (the vertex of the raw
# entity list whose name the row's label gives), not every vertex without a
# partner; a vertex without a row in a cut raw entity list (and a deleted
# merged block) has no name: it is counted in the line of all pairs,
# deletions and insertions, and in no group or list. Of the raw merge list
# only the lines of whole "ns" rows count.
# Exit status: 0; 1 when a folder, run or file cannot be read (nothing is
# printed on standard output); 2 when the summary is partial (a file cut
# short, or rows cut short inside the match result file).
set -euo pipefail

if [ $# -lt 1 ] || [ $# -gt 2 ] || [ "$1" = "--help" ] || [ "$1" = "-help" ]; then
  echo "Usage: tools/summary.sh RESULTS_DIR [RUN_NAME]" >&2
  echo "  prints the total cost, the counts, and the classes and members matched with" >&2
  echo "  a new name, deleted and inserted by one run (the newest when RUN_NAME is not" >&2
  echo "  given); status 0, 1 when a folder, run or file cannot be read, 2 when a file" >&2
  echo "  it reads is cut short or the match result file holds rows cut short (each is" >&2
  echo "  named on standard error; the summary says it is partial and counts only" >&2
  echo "  whole rows)" >&2
  [ $# -ge 1 ] && { [ "$1" = "--help" ] || [ "$1" = "-help" ]; } && exit 0
  exit 1
fi
dir="${1%/}"
[ -d "$dir" ] || { echo "summary: no folder $dir" >&2; exit 1; }

if [ $# -eq 2 ]; then
  run="${2%.csv}"
else
  # The newest match result file: RUN.csv beside its raw pair list raw_RUN.csv.
  run=""
  while IFS= read -r file; do
    base="${file##*/}"
    case "$base" in
      raw_* | sem_* | _* | alternatives_* | *.csv.csv) continue ;;
    esac
    if [ -e "$dir/raw_$base" ]; then
      run="${base%.csv}"
      break
    fi
  done < <(ls -t "$dir" 2>/dev/null | grep '\.csv$' | sed "s|^|$dir/|")
  [ -n "$run" ] || { echo "summary: no match result file in $dir" >&2; exit 1; }
fi

result="$dir/$run.csv"
# A directory or another file that is not a regular one cannot be read.
readable() { [ -f "$1" ] && [ -r "$1" ]; }
readable "$result" || { echo "summary: cannot read $result" >&2; exit 1; }
# The graph names: the run name without its six parameters.
graphs="$(printf '%s' "$run" | sed -E 's/(__[^_]*){6}$//')"
graph1="${graphs%%__*}"
graph2="${graphs#*__}"
entities1="$dir/raw_$graph1.csv"
entities2="$dir/raw_$graph2.csv"
merges="$dir/raw_$run.csv_MERGES.csv"
[ -e "$merges" ] || merges=/dev/null
for f in "$entities1" "$entities2" "$merges"; do
  [ "$f" = /dev/null ] || readable "$f" || { echo "summary: cannot read $f" >&2; exit 1; }
done
# graphmat ends every line of the files read: the number of line ends of a
# file is that of its whole lines; a line read after them was cut.
lineEnds() { echo $(($(wc -l < "$1"))); }

echo "Run $run (in $dir)"
awk -v entities1="$entities1" -v entities2="$entities2" -v merges="$merges" -v result="$result" \
    -v ends1="$(lineEnds "$entities1")" -v ends2="$(lineEnds "$entities2")" \
    -v mergeEnds="$(lineEnds "$merges")" -v resultEnds="$(lineEnds "$result")" '
  # A raw entity list line: "name","Category" (a method name holds commas;
  # after graphmat -w 1 the name has no quotes). Only its first `ends` lines
  # are whole: the rows of their vertices are read, and a line after them
  # (cut) is kept in openLine[path].
  function readEntities(path, ends, name, category,    line, n, cut, k) {
    n = -1; k = 0
    while ((getline line < path) > 0) {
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
  # What shows that a raw entity list of `rows` whole vertex rows is cut
  # short ("" when nothing does): no line at all, a last line without its
  # line end, or fewer rows than the match result file counts for its graph.
  function entityListCut(path, ends, rows, counted, sign) {
    if (ends == 0 && !(path in openLine)) return "it is empty, without its header line"
    if (path in openLine) return sprintf("its last line, line %d, \"%s\", has no line end", ends + 1, shown(openLine[path]))
    if (counted != "" && rows < counted + 0)
      return sprintf("it holds %s, where the header line of the match result file counts %d (%s=%d)",
                     many(rows, "vertex row"), counted, sign, counted)
    return ""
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
  # without a row in a cut entity list, of `rows` whole rows, by its number).
  function members(text, into, name, cut, rows,    number, names) {
    text = "___" text
    names = ""
    while (match(text, /___[0-9]+_/)) {
      number = substr(text, RSTART + 3, RLENGTH - 4) + 0
      into[number] = 1
      names = names (names == "" ? "" : " + ") (cut && number >= rows ? "vertex " number : name[number])
      text = substr(text, RSTART + RLENGTH)
    }
    return names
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
  # A line as a message quotes it: each control byte shown as \xHH, so that
  # a carriage return cannot send the cursor back over the message.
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
           what, path, sign > "/dev/stderr"
  }
  BEGIN {
    for (code = 1; code < 32; code++) controlCode[sprintf("%c", code)] = code
    controlCode[sprintf("%c", 127)] = 127
    n1 = readEntities(entities1, ends1, name1, cat1)
    n2 = readEntities(entities2, ends2, name2, cat2)
    # The vertex counts of the two graphs: a greater number is a merged
    # block. Of a cut entity list, the count of the match result file.
    count1 = n1; count2 = n2
    # The fields of each row kind that graphmat writes (a label holding a
    # "," adds fields); a row with fewer was cut and is not counted.
    split("ns 12 nd 11 ni 12 ed 9 es1 9 ei 9", kinds, " ")
    for (k = 1; k in kinds; k += 2) fieldsOf[kinds[k]] = kinds[k + 1]
    lineNumber = 0; shortRow = ""; shortRows = 0; costLine = 0; edgesLine = 0
    counted1 = ""; counted2 = ""; blockRows = 0; deletedRows = 0
    while ((getline line < result) > 0) {
      sub(/\r$/, "", line)  # a carriage return before the line end is no part of the line, as for tunnel
      lineNumber++; lastLine = line
      # Past its line ends, the cut last line: only its fields are looked at.
      whole = lineNumber <= resultEnds + 0
      if (whole && line ~ /^Cost:/) {
        split(line, head, " "); cost = substr(head[1], 6); costLine = 1
        if (match(line, / \|V1\|=[0-9]+/)) counted1 = substr(line, RSTART + 6, RLENGTH - 6) + 0
        if (match(line, / \|V2\|=[0-9]+/)) counted2 = substr(line, RSTART + 6, RLENGTH - 6) + 0
        if (counted1 != "" && entityListCut(entities1, ends1, n1, counted1, "|V1|") != "") count1 = counted1
        if (counted2 != "" && entityListCut(entities2, ends2, n2, counted2, "|V2|") != "") count2 = counted2
      }
      if (whole && line ~ /^ EDGES,/) edgesLine = 1
      kind = line; sub(/,.*/, "", kind)
      if (kind in fieldsOf && (n = split(line, f, ",")) < fieldsOf[kind] + 0) {
        if (shortRows++ == 0)
          shortRow = sprintf("line %d, \"%s\", has %d of the %d fields of an \"%s\" row", lineNumber, shown(line), n,
                             fieldsOf[kind], kind)
        continue
      }
      if (!whole) continue
      if (kind == "nd") {
        # The label: the fields between the kind and the last nine.
        n = split(line, f, ",")
        label = f[2]
        for (k = 3; k <= n - 9; k++) label = label "," f[k]
        deletedLabel[++deletedRows] = label
        continue
      }
      if (line !~ /^n[si],/) continue
      split(line, f, ",")
      if (f[1] == "ni") { inserted[f[2] + 0] = 1; continue }
      x = f[2] + 0; y = f[3] + 0
      pairs++
      # A merged block: its members come from the merge list.
      if (x >= count1 || y >= count2) { blockRows++; continue }
      matched1[x] = 1; matched2[y] = 1
      # A vertex whose row a cut entity list lacks: no name is made up.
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
    close(result)
    openEnd = lineNumber > resultEnds + 0
    resultCut = openEnd || !costLine || !edgesLine
    resultPartial = resultCut || shortRows > 0

    cut1 = entityListCut(entities1, ends1, n1, counted1, "|V1|")
    cut2 = entityListCut(entities2, ends2, n2, counted2, "|V2|")
    # One merge line per "ns" row of a merged block, in the same order: of a
    # match result file not whole, only the lines of its whole rows count.
    merged = 0; mergeLines = 0; mergeOpen = 0
    while ((getline line < merges) > 0) {
      if (++mergeLines > mergeEnds + 0) { mergeOpen = 1; break }
      if (resultPartial && mergeLines > blockRows) continue
      # "vertex text 1","vertex text 2",Category,similarity
      split(line, sides, "\",\"")
      old = members(substr(sides[1], 2), matched1, name1, cut1 != "", n1)
      add("merged", old " -> " members(sides[2], matched2, name2, cut2 != "", n2))
      merged++
    }
    close(merges)
    mergeLines = mergeEnds + 0

    mergesCut = ""
    if (merges != "/dev/null") {
      if (mergeOpen) mergesCut = sprintf("its last line, line %d, \"%s\", has no line end", mergeLines + 1, shown(line))
      # (A block is told by the vertex counts: of a cut entity list, those
      # of the header line.)
      else if (mergeLines < blockRows && (cut1 == "" || counted1 != "") && (cut2 == "" || counted2 != ""))
        mergesCut = sprintf("it holds %s, where the whole \"ns\" rows of the match result file pair %s (one line each)",
                            many(mergeLines, "line"), many(blockRows, "merged block"))
    }
    partial = resultPartial || cut1 != "" || cut2 != "" || mergesCut != ""

    deleted = 0
    if (!partial) {
      for (i = 0; i < n1; i++)
        if (!(i in matched1)) {
          deleted++; g = group(cat1[i])
          add(g "deleted", (g == "class" ? "" : sprintf("%-7s ", cat1[i])) name1[i])
        }
    } else {
      # The deleted ones are those of the whole "nd" rows, in vertex order:
      # each names the next vertex without a partner that its label names.
      next1 = 0
      for (k = 1; k <= deletedRows; k++) {
        deleted++
        for (i = next1; i < n1; i++)
          if (!(i in matched1) && namedBy(name1[i], cat1[i], deletedLabel[k])) break
        if (i >= n1) { unnamedDeleted++; continue }
        next1 = i + 1; g = group(cat1[i])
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
    } else if (shortRows > 0) {
      printf "summary: the match result file %s is whole, but %d of its rows %s cut short (the first: %s); the summary above counts only its whole rows\n",
             result, shortRows, (shortRows == 1 ? "is" : "are"), shortRow > "/dev/stderr"
    }
    cutShort("raw entity list", entities1, cut1)
    if (entities2 != entities1) cutShort("raw entity list", entities2, cut2)
    cutShort("raw merge list", merges, mergesCut)
    if (partial) exit 2
  }
'

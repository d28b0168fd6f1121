#!/usr/bin/env bash
# Build step of the file-by-file build: fails when two source files of one library (or one test
# program) define the same name at file scope, in an anonymous namespace or as static. A unity batch
# compiles such files as one, where the two names clash or, worse, become overloads of each other.
# Usage: CheckFileScopeNames.sh <nm> <library> <project folder> <sources' folder in it, or "."> <stamp>
#        <object>...
# Each object is CMake's CMakeFiles/<library>.dir/<source>.o, the source named from the sources' folder;
# an object named otherwise, or a source that cannot be read, fails the check, since its names would go
# unseen. The names are those the objects keep, as nm -C gives them: every file-scope function, every
# variable with storage and the members of file-scope classes; a constant folded away or a type without
# code leaves no symbol. A name counts for a source file when the file itself defines it on a line of
# its own at file scope (unindented, the name before any "=" or "("): the constants a header defines in
# every file that includes it are one definition, and one name in a batch.
set -euo pipefail
nm=$1 library=$2 project=$3 folder=$4 stamp=$5
shift 5

fail() {
  echo "CheckFileScopeNames.sh: $*" >&2
  exit 2
}

# The objects' local symbols as "<object>\t<mangled>\t<demangled>", in the objects' order and each
# object's own. One nm run for all the objects, not one for each: the check runs on every library.
symbols() {
  local mangled demangled
  mangled=$("$nm" -A --defined-only --no-sort "$@") || fail "$nm cannot read the objects of $library"
  demangled=$("$nm" -A --defined-only --no-sort -C "$@") || fail "$nm cannot read the objects of $library"
  # Each line is "<object>:<address> <type> <symbol>", with a space after the colon from llvm-nm.
  local fields='{ at = index($0, ":"); object = substr($0, 1, at - 1); rest = substr($0, at + 1)
                  sub(/^ +/, "", rest); split(rest, field, " ") }'
  paste <(awk "$fields"' field[2] ~ /^[tdbr]$/ { print object "\t" field[3] }' <<<"$mangled") \
        <(awk "$fields"' field[2] ~ /^[tdbr]$/ { print substr(rest, length(field[1]) + length(field[2]) + 3) }' \
          <<<"$demangled")
}

# Each object's source file, named from the project, as "<object>\t<source file>", one a line. A
# precompiled header among the objects holds no file's own names.
objects=()
sources=""
for object in "$@"; do
  [[ $object == *.o ]] || continue
  source=/$object
  source=${source##*/CMakeFiles/"$library".dir/}
  [[ $source != "/$object" ]] || fail "$object is no object of $library (CMakeFiles/$library.dir/<source>.o)"
  source=$folder/${source%.o}
  source=${source#./}
  [[ -r $project/$source ]] || fail "the source $project/$source of $object cannot be read"
  objects+=("$object")
  sources+="$object"$'\t'"$source"$'\n'
done
if [ ${#objects[@]} -eq 0 ]; then
  touch "$stamp"
  exit 0
fi

# Each object's file-scope names as "<source file>\t<name>", one pair a line, each pair once.
symbols "${objects[@]}" | awk -F '\t' -v project="$project" '
    NR == FNR { source_of[$1] = $2; next }
    # Whether the source file defines the identifier at file scope: on an unindented line, before
    # any "=" or "(" and followed by what follows a declared name.
    function defined_here(identifier_,    line, at, before, after) {
      if (!((path, identifier_) in defined)) {
        defined[path, identifier_] = 0
        while ((getline line < path) > 0) {
          if (line !~ /^[A-Za-z_]/) continue
          at = index(line, identifier_)
          while (at > 0) {
            before = substr(line, 1, at - 1)
            after = substr(line, at + length(identifier_))
            if (before !~ /[=(]/ && before !~ /[A-Za-z0-9_]$/ && after ~ /^[ \t]*([({=;:]|\[|$)/) {
              defined[path, identifier_] = 1
              break
            }
            at = index(after, identifier_)
            at = at > 0 ? length(line) - length(after) + at : 0
          }
          if (defined[path, identifier_]) break
        }
        close(path)
      }
      return defined[path, identifier_]
    }
    # Whether the mangled name is of internal linkage (static, or a namespace-scope constant with
    # storage), or a special name or function-local static of one: its unqualified name, after any
    # namespaces of a nested name, is marked "L".
    function internal(mangled,    pos, length_) {
      pos = 3
      if (substr(mangled, pos, 2) ~ /^(GV|TV|TI|TS)$/) pos += 2
      if (substr(mangled, pos, 1) == "Z") pos += 1
      if (substr(mangled, pos, 1) == "N") {
        for (pos += 1; substr(mangled, pos, 1) ~ /^[rVKRO]$/; pos += 1) {}
        while (match(substr(mangled, pos), /^[0-9]+/)) {
          length_ = substr(mangled, pos, RLENGTH) + 0
          pos += RLENGTH + length_
        }
      }
      return substr(mangled, pos, 1) == "L" && substr(mangled, pos + 1, 1) ~ /^[0-9]$/
    }
    {
      source = source_of[$1]
      path = project "/" source
      mangled = $2
      name = $3
      sub(/^(vtable|typeinfo|typeinfo name|guard variable) for /, "", name)
      if (match(name, /([A-Za-z_][A-Za-z0-9_]*::)*\(anonymous namespace\)::[A-Za-z_][A-Za-z0-9_]*/)) {
        # Something of an anonymous namespace, or a template of one: the name its namespace holds.
        name = substr(name, RSTART, RLENGTH)
      } else if (mangled ~ /^_Z/ && internal(mangled)) {
        # The qualified name before its arguments.
        sub(/[(<].*/, "", name)
        name = name " (static)"
      } else {
        next
      }
      if ((source, name) in seen) next
      seen[source, name] = 1
      identifier_ = name
      sub(/ \(static\)$/, "", identifier_)
      sub(/.*::/, "", identifier_)
      # An operator, and the GoogleTest printer PrintTo, is overloaded by its nature: two for one type
      # clash in any batch.
      if (identifier_ != "operator" && identifier_ != "PrintTo" && defined_here(identifier_)) print source "\t" name
    }' <(printf '%s' "$sources") - | awk -F '\t' -v library="$library" '
  {
    if (!($2 in files)) order[++count] = $2
    files[$2] = files[$2] (files[$2] == "" ? "" : ", ") $1
    uses[$2] += 1
  }
  END {
    for (i = 1; i <= count; ++i) {
      name = order[i]
      if (uses[name] > 1) {
        if (!failed) {
          print "Names defined at file scope in more than one file of " library \
                ": a unity batch would make each one name. Give each its one home, or a name of its own:"
          failed = 1
        }
        print "  " name " in " files[name]
      }
    }
    exit failed
  }' >&2
touch "$stamp"

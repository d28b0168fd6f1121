#!/usr/bin/env bash
# Build step of the file-by-file build: fails when two source files of one library (or one test
# program) define the same name at file scope, in an anonymous namespace or as static. A unity batch
# compiles such files as one, where the two names clash or, worse, become overloads of each other.
# Usage: CheckFileScopeNames.sh <nm> <library> <project folder> <sources' folder in it, or "."> <stamp>
#        <object>...
# The names are those the objects keep: every file-scope function, every variable with storage and the
# members of file-scope classes; a constant folded away or a type without code leaves no symbol. A
# name counts for a source file when the file itself defines it on a line of its own at file scope
# (unindented, the name before any "=" or "("): the constants a header defines in every file that
# includes it are one definition, and one name in a batch.
set -euo pipefail
nm=$1 library=$2 project=$3 folder=$4 stamp=$5
shift 5

# Each object's local C++ symbols as "<source file> <file-scope name>", one pair a line, each pair once.
# A precompiled header among the objects holds no file's own names.
for object in "$@"; do
  [[ $object == *.o ]] || continue
  source=${object#*.dir/}
  source=${source#./}
  source=$folder/${source%.o}
  source=${source#./}
  "$nm" --defined-only --portability "$object" | awk -v source="$source" -v path="$project/$source" '
    # Reads a length-prefixed identifier of a mangled name at s[pos]; sets pos past it.
    function identifier(    length_) {
      if (!match(substr(s, pos), /^[0-9]+/)) return ""
      length_ = substr(s, pos, RLENGTH) + 0
      pos += RLENGTH
      pos += length_
      return substr(s, pos - length_, length_)
    }
    # The file-scope name that a mangled local symbol belongs to, or "" for none (a function-local
    # static of a function with linkage, a compiler-made symbol).
    function file_scope_name(mangled,    scope, name, at) {
      s = mangled
      pos = 3
      if (substr(s, pos, 2) ~ /^(GV|TV|TI|TS)$/) pos += 2
      if (substr(s, pos, 1) == "Z") pos += 1
      if (substr(s, pos, 1) == "N") pos += 1
      while (substr(s, pos, 1) ~ /^[rVKRO]$/) pos += 1
      scope = ""
      while (pos <= length(s)) {
        if (substr(s, pos, 14) == "12_GLOBAL__N_1") {
          pos += 14
          name = identifier()
          return scope "(anonymous namespace)::" (name != "" ? name : "operator " substr(s, pos, 2))
        }
        if (substr(s, pos, 1) == "L" && substr(s, pos + 1, 1) ~ /^[0-9]$/) {
          pos += 1
          return scope identifier() " (static)"
        }
        if (substr(s, pos, 1) !~ /^[0-9]$/) break
        scope = scope identifier() "::"
      }
      # A template or a thunk of a class in an anonymous namespace.
      at = index(s, "12_GLOBAL__N_1")
      if (at == 0) return ""
      pos = at + 14
      name = identifier()
      return name != "" ? "(anonymous namespace)::" name : ""
    }
    # Whether the source file defines the identifier at file scope: on an unindented line, before
    # any "=" or "(" and followed by what follows a declared name.
    function defined_here(identifier_,    line, at, before, after) {
      if (!(identifier_ in defined)) {
        defined[identifier_] = 0
        while ((getline line < path) > 0) {
          if (line !~ /^[A-Za-z_]/) continue
          at = index(line, identifier_)
          while (at > 0) {
            before = substr(line, 1, at - 1)
            after = substr(line, at + length(identifier_))
            if (before !~ /[=(]/ && before !~ /[A-Za-z0-9_]$/ && after ~ /^[ \t]*([({=;:]|\[|$)/) {
              defined[identifier_] = 1
              break
            }
            at = index(after, identifier_)
            at = at > 0 ? length(line) - length(after) + at : 0
          }
          if (defined[identifier_]) break
        }
        close(path)
      }
      return defined[identifier_]
    }
    $2 ~ /^[tdbr]$/ && $1 ~ /^_Z/ {
      name = file_scope_name($1)
      if (name == "" || name in seen) next
      seen[name] = 1
      identifier_ = name
      sub(/ \(static\)$/, "", identifier_)
      sub(/.*::/, "", identifier_)
      # An operator, and the GoogleTest printer PrintTo, is overloaded by its nature: two for one type
      # clash in any batch.
      if (identifier_ !~ /^operator / && identifier_ != "PrintTo" && defined_here(identifier_)) print source "\t" name
    }'
done | awk -F '\t' -v library="$library" '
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

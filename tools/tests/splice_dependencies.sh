#!/bin/sh
# A program's form description is made again whenever a file that its splice
# reads changes, whatever the file's name, and only then: a scratch project
# embeds a form whose data file is named outside the usual Form1.*.hex, is
# built, and built again after each change; in a plain folder, and in one
# whose name holds what Ninja's depfile reader ends a name at.
#
# usage: splice_dependencies.sh SOURCE-FOLDER FORM-TOOL SCRATCH-FOLDER
set -eu
root=$1 tool=$2 work=$3
rm -rf "$work"

fail() { echo "FAILED: $*"; exit 1; }

try_in() {
  folder=$1
  mkdir -p "$folder/project/program" "$folder/project/icon"
  cp "$root/icon/MAINICON.ico" "$folder/project/icon/"
  cat > "$folder/project/CMakeLists.txt" <<END
cmake_minimum_required(VERSION 3.25)
project(SpliceDependencies LANGUAGES CXX)
find_package(Qt6 REQUIRED COMPONENTS Core)
add_executable(form_tool IMPORTED)
set_target_properties(form_tool PROPERTIES IMPORTED_LOCATION "$tool")
include("$root/cmake/FormResources.cmake")
add_subdirectory(program)
END
  cat > "$folder/project/program/CMakeLists.txt" <<'END'
add_library(program_form OBJECT)
embed_form_and_icon(program_form)
END
  printf "object Form1: TForm1\n  Data = {@Pictures.hex}\nend\n" > "$folder/project/program/Form1.form"
  printf "0102\n" > "$folder/project/program/Pictures.hex"

  build() { cmake --build "$folder/build" --target program_form_description; }
  description=$folder/build/program/Form1.form

  cmake -S "$folder/project" -B "$folder/build" -G Ninja > /dev/null
  build > /dev/null
  grep -q "^    0102}$" "$description" || fail "the first build did not put the data in: $(cat "$description")"

  build | grep -q "no work to do" || fail "a build with nothing changed made the description again"

  printf "0A0B\n" > "$folder/project/program/Pictures.hex"
  build > /dev/null
  grep -q "^    0A0B}$" "$description" || fail "a changed data file left the description as it was: $(cat "$description")"
  echo "the description follows its data file Pictures.hex in $folder"
}

try_in "$work/plain"
try_in "$work/Ann's work, a & b * c"

#!/bin/sh
# check-mime.sh UPDATE-MIME-DATABASE DEFINITION WORK-FOLDER
# Compiles the file type definition alone into WORK-FOLDER and checks that *.dvk names
# application/x-quelda-record in the result.
set -eu
rm -rf "$3"
mkdir -p "$3/packages"
cp "$2" "$3/packages/quelda.xml"
"$1" "$3"
grep -q '^[0-9]*:application/x-quelda-record:\*\.dvk$' "$3/globs2"

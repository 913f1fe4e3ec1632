#!/bin/sh
# appstreamcli validate --pedantic where any finding fails, with one exception: the <developer>
# tag, which AppStream 1.0 asks for in place of <developer_name> and 0.16 (Debian 12) reports
# as unknown.
# Usage: check-appstream.sh APPSTREAMCLI METAINFO
output=$("$1" validate --no-net --pedantic --explain "$2" 2>&1)
status=$?
printf '%s\n' "$output"
findings=$(printf '%s\n' "$output" | grep -E '^[EWIP]: ' | grep -v ': unknown-tag developer$')
[ "$status" -eq 0 ] && [ -z "$findings" ]

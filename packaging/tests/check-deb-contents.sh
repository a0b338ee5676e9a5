#!/usr/bin/env bash
# Checks the package that build-deb.sh made: it holds every file of the list that the build
# writes (paths below the installation prefix, /usr), nothing outside /usr/bin and
# /usr/share, control fields a package archive accepts, and programs linked against the shared
# C and C++ libraries, so that their security updates reach them.
# Usage: check-deb-contents.sh DEB_FOLDER PACKAGE_FILES_LIST VERSION
set -uo pipefail
deb_folder=$1
expected_list=$2
version=$3

deb=$(ls "$deb_folder"/varnel_*.deb) || exit 1
listing=$(dpkg-deb -c "$deb") || exit 1
# Regular files and links, as paths without the leading "./".
packaged=$(awk '$1 !~ /^d/ { print $6 }' <<<"$listing" | sed 's|^\./||' | sort)

status=0
fail() {
    echo "$*"
    status=1
}

while read -r file; do
    [ -n "$file" ] || continue
    grep -qxF "usr/$file" <<<"$packaged" || fail "missing from the package: /usr/$file"
done <"$expected_list"

stray=$(grep -vE '^usr/(bin|share)/' <<<"$packaged")
[ -z "$stray" ] || fail "outside /usr/bin and /usr/share:" $'\n'"$stray"

field() { dpkg-deb -f "$deb" "$1"; }
[ "$(field Package)" = varnel ] || fail "Package is '$(field Package)'"
[ "$(field Version)" = "$version" ] || fail "Version is '$(field Version)', not $version"
[[ "$(field Section)" =~ ^(editors|devel)$ ]] || fail "Section is '$(field Section)'"
[[ "$(field Maintainer)" =~ ^.+\ \<.+@.+\>$ ]] || fail "Maintainer is '$(field Maintainer)'"
description=$(field Description)
[ "$(wc -l <<<"$description")" -ge 2 ] || fail "Description has no long text: '$description'"
# dpkg-shlibdeps found the libraries the programs link; Qt's platform plugins are added.
depends=$(field Depends)
depended_on=$(tr ',|' '\n\n' <<<"$depends" | sed 's/(.*)//; s/ //g')
for package in libc6 libstdc++6 libqt6core6 libqt6widgets6 qt6-qpa-plugins; do
    grep -qxF "$package" <<<"$depended_on" || fail "Depends lacks $package: $depends"
done

unpacked=$(mktemp -d)
trap 'rm -rf "$unpacked"' EXIT
dpkg-deb -x "$deb" "$unpacked" || exit 1
for program in varnel varnel-verify varnel-format varnel-lsp; do
    needed=$(objdump -p "$unpacked/usr/bin/$program" 2>/dev/null | awk '$1 == "NEEDED" { print $2 }')
    for library in libc.so.6 libstdc++.so.6; do
        grep -qxF "$library" <<<"$needed" || fail "$program is not linked against $library"
    done
done
exit $status

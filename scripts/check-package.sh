#!/usr/bin/env bash
# Checks the package that scripts/package.sh made: lintian; the AppStream metadata and the desktop
# entry inside it; what it carries and depends on; then installs it, asks the installed program
# for its version and removes it again, leaving nothing behind. Installing needs root or sudo.
#   bash scripts/check-package.sh [build/package/kadan_<version>_<arch>.deb]
set -euo pipefail
cd "$(dirname "${BASH_SOURCE[0]}")/.."

bash scripts/install-deps.sh lintian appstream desktop-file-utils

if (($# > 0)); then
    deb=$1
else
    debs=(build/package/kadan_*.deb)
    [[ -f ${debs[0]} ]] || { echo "check-package: no package; run scripts/package.sh" >&2; exit 1; }
    deb=${debs[0]}
fi
if ((EUID == 0)); then as_root=(); else as_root=(sudo); fi

failures=0
check() {
    if "${@:2}"; then echo "ok   $1"; else echo "FAIL $1"; failures=$((failures + 1)); fi
}
fields=$(dpkg-deb --field "$deb" Package Version Depends)
name=$(sed -n 's/^Package: //p' <<<"$fields")
version=$(sed -n 's/^Version: //p' <<<"$fields")
depends=$(sed -n 's/^Depends: //p' <<<"$fields")
echo "check-package: $deb ($name $version)"

echo "--- lintian"
check "lintian reports no errors" lintian --display-info --fail-on error "$deb"

root=$(mktemp -d)
trap 'rm -rf "$root"' EXIT
dpkg-deb --extract "$deb" "$root"
metainfo=("$root"/usr/share/metainfo/*.metainfo.xml)
# One id names the metadata, the desktop entry and the icon.
id=$(sed -n 's|.*<id>\(.*\)</id>.*|\1|p' "${metainfo[0]}" 2>/dev/null || true)
echo "--- what the package carries (id $id)"
check "the id is the project's own, not a placeholder" test -n "$id" -a "${id#org.example}" = "$id"
check "the metadata file is named by the id" test -f "$root/usr/share/metainfo/$id.metainfo.xml"
check "the desktop entry's icon is the id" \
    grep -qx "Icon=$id" "$root/usr/share/applications/$id.desktop"
ja_entry=$(sed -n 's/^Name\[ja\]=//p' "$root/usr/share/applications/$id.desktop" 2>/dev/null || true)
check "one Japanese name in the desktop entry and the metadata ($ja_entry)" \
    grep -q "<name xml:lang=\"ja\">$ja_entry</name>" "${metainfo[0]}"
for path in usr/bin/kadan "usr/share/applications/$id.desktop" \
    "usr/share/icons/hicolor/scalable/apps/$id.svg" "${metainfo[0]#"$root"/}" \
    "usr/share/mime/packages/$id.xml" \
    usr/share/doc/kadan/copyright usr/share/doc/kadan/changelog.gz usr/share/man/man1/kadan.1.gz; do
    check "carries $path" test -f "$root/$path"
done
has_dependency() { [[ ", $depends," == *", $1"[\ ,]* ]]; }
check "depends on libqt6widgets6 (read from the program's libraries)" has_dependency libqt6widgets6
check "depends on fonts-ipafont-gothic" has_dependency fonts-ipafont-gothic
check "depends on qt6-translations-l10n (Qt's dialogs in Japanese)" \
    has_dependency qt6-translations-l10n
check "depends on libqt6svg6 (the window's icon, read from the program's libraries)" \
    has_dependency libqt6svg6
copyright=$(cat "$root/usr/share/doc/kadan/copyright" 2>/dev/null || true)
metadata=$(cat "${metainfo[0]}" 2>/dev/null || true)
# Debian's copyright files call the MIT licence Expat.
check "the copyright file states the MIT licence" grep -q '^License: Expat$' <<<"$copyright"
check "the metadata states the MIT licence" \
    grep -q '<project_license>MIT</project_license>' <<<"$metadata"
check "the metadata's release entry is version $version" \
    grep -q "<release version=\"$version\"" <<<"$metadata"
changelog=$(zcat "$root/usr/share/doc/kadan/changelog.gz" 2>/dev/null || true)
check "the changelog's latest entry is version $version" \
    grep -q "^$name ($version)" <<<"$(head -n 1 <<<"$changelog")"

echo "--- AppStream metadata and desktop entry"
check "appstreamcli validate --no-net" appstreamcli validate --no-net --explain "${metainfo[@]}"
check "appstreamcli validate-tree --no-net (metadata with its desktop entry)" \
    appstreamcli validate-tree --no-net --explain "$root"
check "desktop-file-validate" desktop-file-validate "$root"/usr/share/applications/*.desktop
check "the desktop entry opens lesson files" \
    grep -qx 'MimeType=application/x-kadan-lesson;' "$root/usr/share/applications/$id.desktop"
if command -v xmllint >/dev/null; then
    check "the MIME type is well-formed XML" xmllint --noout "$root/usr/share/mime/packages/$id.xml"
fi

echo "--- install, run, remove"
status() { dpkg-query -W -f='${db:Status-Abbrev}' "$name" 2>/dev/null || true; }
installed() { [[ $(status) == ii* ]]; }
not_installed() { [[ $(status) != ?i* ]]; }
if ! not_installed; then
    echo "check-package: $name is installed already; remove it first (dpkg -r $name)" >&2
    exit 1
fi
# dpkg alone does not fetch dependencies; on a machine without Qt apt-get completes the install.
if ! "${as_root[@]}" dpkg -i "$deb"; then
    "${as_root[@]}" env DEBIAN_FRONTEND=noninteractive apt-get -y -q --no-install-recommends \
        -f install
fi
check "dpkg -i installs it" installed
answer=$(/usr/bin/kadan --version 2>&1 || true)
check "installed kadan --version prints $version (got '$answer')" test "$answer" = "kadan $version"
listing=$(dpkg-deb --contents "$deb")
"${as_root[@]}" dpkg -r "$name"
check "dpkg -r removes it" not_installed
left=()
while read -r mode _ _ _ _ path; do
    [[ $mode == d* ]] && continue
    path=${path#.}
    if [[ -e $path || -L $path ]]; then left+=("$path"); fi
done <<<"$listing"
check "no file of the package is left (${left[*]:-none})" test ${#left[@]} -eq 0

if ((failures > 0)); then
    echo "check-package: $failures check(s) failed" >&2
    exit 1
fi
echo "check-package: all checks passed"

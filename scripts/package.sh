#!/usr/bin/env bash
# Builds the program in Release with Debian's own build flags and makes the Debian package,
# build/package/kadan_<version>_<arch>.deb. scripts/check-package.sh checks it.
set -euo pipefail
cd "$(dirname "${BASH_SOURCE[0]}")/.."

# dpkg-dev: dpkg-buildflags and dpkg-shlibdeps, which reads the program's libraries into the
# dependencies; file: how CPack finds the executables to read.
bash scripts/install-deps.sh dpkg-dev file

# Hardened as Debian hardens its own packages: fortified calls, stack protector, read-only
# relocations bound at start.
export DEB_BUILD_MAINT_OPTIONS=hardening=+all
cxxflags="$(dpkg-buildflags --get CPPFLAGS) $(dpkg-buildflags --get CXXFLAGS)"
ldflags=$(dpkg-buildflags --get LDFLAGS)
cmake --preset package -DCMAKE_CXX_FLAGS="$cxxflags" -DCMAKE_EXE_LINKER_FLAGS="$ldflags"
cmake --build --preset package

# Only the package made now is left, whatever version an older build had.
rm -f build/package/kadan_*.deb
cpack --preset package
debs=(build/package/kadan_*.deb)
echo "package: ${debs[*]}"

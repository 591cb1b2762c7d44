# Debian packages the build needs; sourced by the run and test commands.
TERMALIS_PACKAGES="cmake make g++ libgtest-dev libgmock-dev libbenchmark-dev qt6-base-dev qt6-svg-dev qt6-qpa-plugins libgl-dev fonts-dejavu-core"
# The fuzz targets: clang with libFuzzer and the sanitizer runtimes, and the
# symbolizer that puts names and lines in their reports.
TERMALIS_FUZZ_PACKAGES="clang-14 libclang-rt-14-dev llvm-14"

# Installs whichever of the packages are missing, with apt-get as root.
termalis_install_packages() {
  local missing=()
  local package
  for package in $TERMALIS_PACKAGES "$@"; do
    if ! dpkg-query -W -f='${Status}' "$package" 2>/dev/null | grep -q "install ok installed"; then
      missing+=("$package")
    fi
  done
  [ ${#missing[@]} -eq 0 ] && return 0
  echo "Instalando pacotes: ${missing[*]}"
  local asRoot=()
  if [ "$(id -u)" -ne 0 ]; then
    if command -v sudo >/dev/null 2>&1; then
      asRoot=(sudo)
    else
      echo "Os pacotes ${missing[*]} faltam e a instalação precisa do usuário root." >&2
      return 1
    fi
  fi
  "${asRoot[@]}" env DEBIAN_FRONTEND=noninteractive apt-get update
  "${asRoot[@]}" env DEBIAN_FRONTEND=noninteractive apt-get install -y --no-install-recommends "${missing[@]}"
}

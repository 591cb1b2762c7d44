# Debian packages the build needs; sourced by the run and test commands.
# qt6-translations-l10n gives Qt's own dialogs (message boxes, file and print
# dialogs) in Portuguese; pybind11-dev, python3-dev and python3-numpy build
# the Python module; libzip-dev (found through pkg-config) reads TMYx archives;
# nlohmann-json3-dev writes the tool's JSON.
TERMALIS_PACKAGES="cmake make g++ libgtest-dev libgmock-dev libbenchmark-dev qt6-base-dev qt6-svg-dev qt6-qpa-plugins libgl-dev fonts-dejavu-core qt6-translations-l10n pybind11-dev python3-dev python3-numpy libzip-dev pkg-config nlohmann-json3-dev"
# The tests: the pt_BR.UTF-8 locale the suite also runs under, an X server
# with a window manager for what a user's desktop shows, the PDF tools
# that read printed pages back, LibreOffice Calc without its windows,
# which opens the tool's CSV as a user's spreadsheet does, and pytest for
# the Python module's tests; bash-completion, which loads the tool's
# completion as a user's shell does; desktop-file-utils, which checks the
# desktop entry; python3-build and python3-venv, which build the module's
# wheel and install it into a fresh environment.
TERMALIS_TEST_PACKAGES="locales xvfb xauth x11-utils openbox poppler-utils lintian python3-pandas libreoffice-calc-nogui python3-pytest bash-completion desktop-file-utils python3-venv python3-build"
# The fuzz targets: clang with libFuzzer and the sanitizer runtimes, and the
# symbolizer that puts names and lines in their reports.
TERMALIS_FUZZ_PACKAGES="clang-14 libclang-rt-14-dev llvm-14"

# Runs a command as root, directly or through sudo.
termalis_as_root() {
  if [ "$(id -u)" -eq 0 ]; then
    "$@"
  elif command -v sudo >/dev/null 2>&1; then
    sudo "$@"
  else
    echo "É preciso ser o usuário root para: $*" >&2
    return 1
  fi
}

# Generates the pt_BR.UTF-8 locale when the system lacks it.
termalis_ensure_locale() {
  if locale -a 2>/dev/null | grep -qi '^pt_BR\.utf-\?8$'; then return 0; fi
  echo "Gerando o locale pt_BR.UTF-8"
  termalis_as_root sed -i 's/^# *\(pt_BR\.UTF-8 UTF-8\)/\1/' /etc/locale.gen
  if ! grep -q '^pt_BR\.UTF-8 UTF-8' /etc/locale.gen; then
    echo 'pt_BR.UTF-8 UTF-8' | termalis_as_root tee -a /etc/locale.gen >/dev/null
  fi
  termalis_as_root locale-gen
}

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

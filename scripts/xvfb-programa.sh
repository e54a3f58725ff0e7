# Sourced by the scripts that drive the program on a virtual X display: starts Xvfb and the
# program on the demo data in a temporary program folder, answers the first start's message
# boxes, and sets PRINCIPAL (the main window), PASTA (the program folder), OUT and grab.
# Both are stopped and the folder removed when the calling script ends.
#
# Expects BUILD, OUT and DISPLAY_NUM set by the caller.

for p in Xvfb xdotool import; do
  if ! command -v "$p" >/dev/null; then
    echo "missing $p: apt-get install xvfb xdotool imagemagick" >&2
    exit 1
  fi
done
[ -x "$BUILD/app/Calvenor2017" ] || { echo "build the program first ($BUILD/app/Calvenor2017)" >&2; exit 1; }

mkdir -p "$OUT"
PASTA=$(mktemp -d)
for z in dados_do_cvn.zip ajuda.zip; do
  [ -f "$BUILD/$z" ] && cp "$BUILD/$z" "$PASTA/"
done

XVFB_PID=
APP_PID=
terminar() {
  [ -n "$APP_PID" ] && kill "$APP_PID" 2>/dev/null || true
  [ -n "$XVFB_PID" ] && kill "$XVFB_PID" 2>/dev/null || true
  rm -rf "$PASTA"
}
trap terminar EXIT

Xvfb ":$DISPLAY_NUM" -screen 0 1280x1024x24 -nolisten tcp >/dev/null 2>&1 &
XVFB_PID=$!
export DISPLAY=":$DISPLAY_NUM"
for _ in $(seq 50); do xdotool getmouselocation >/dev/null 2>&1 && break; sleep 0.1; done

export QT_QPA_PLATFORM=xcb LC_ALL=C.UTF-8
"$BUILD/app/Calvenor2017" --pasta "$PASTA" >"$OUT/programa.log" 2>&1 &
APP_PID=$!

grab() { import -window root "$OUT/$1.png"; }

# A first start on a fresh folder tells what it installed: each message box is answered
# with Return until the main window (its title names the program and more) shows.
PRINCIPAL=
for _ in $(seq 60); do
  PRINCIPAL=$(xdotool search --onlyvisible --name '^Calvenor20[0-9]+ - ' 2>/dev/null | head -1 || true)
  [ -n "$PRINCIPAL" ] && break
  for caixa in $(xdotool search --onlyvisible --name '^Calvenor2017$' 2>/dev/null || true); do
    grab 00-arranque
    xdotool windowfocus "$caixa" 2>/dev/null || true
    xdotool key Return
  done
  sleep 1
done
[ -n "$PRINCIPAL" ] || { echo "the main window did not show" >&2; exit 1; }

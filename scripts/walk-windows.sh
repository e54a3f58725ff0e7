#!/usr/bin/env bash
# Walks the program on a virtual X display as a user would: starts it on the demo data in a
# temporary program folder, opens each module window from the main window with the mouse and
# the keyboard (xdotool) and grabs the screen after each one into OUT (default walk/).
# Look at the pictures afterwards: a covered or cut text shows there.
#
#   scripts/walk-windows.sh [OUT]        BUILD=build  DISPLAY_NUM=77
#
# Needs Xvfb, xdotool and ImageMagick's import (Debian: xvfb xdotool imagemagick).
set -euo pipefail

cd "$(dirname "$0")/.."
BUILD=${BUILD:-build}
OUT=${1:-walk}
DISPLAY_NUM=${DISPLAY_NUM:-77}
PAUSA=${PAUSA:-2}

source scripts/xvfb-programa.sh
sleep "$PAUSA"

visiveis() { xdotool search --onlyvisible --class '.' 2>/dev/null | sort; }

# Grabs whatever window the last action opened, then takes it off the display, so the next
# one opens over the main window alone.
ANTES=
depois() {
  local nome=$1 novas
  sleep "$PAUSA"
  grab "$nome"
  novas=$(comm -13 <(echo "$ANTES") <(visiveis))
  for w in $novas; do
    [ "$w" = "$PRINCIPAL" ] && continue
    import -window "$w" "$OUT/$nome-janela.png" 2>/dev/null || true
    xdotool windowunmap "$w" 2>/dev/null || true
  done
  sleep 0.5
}

# A button of the main window's right bar, by its place in the window (pixels).
botao() {
  local nome=$1 x=$2 y=$3
  ANTES=$(visiveis)
  xdotool mousemove --window "$PRINCIPAL" "$x" "$y" click 1
  depois "$nome"
}

# A menu entry: the menu's title at x on the bar, then Down `passos` times over the enabled
# entries and Return.
menu() {
  local nome=$1 x=$2 passos=$3
  ANTES=$(visiveis)
  xdotool mousemove --window "$PRINCIPAL" "$x" "$MENU_Y" click 1
  sleep 0.5
  xdotool key --repeat "$passos" --delay 80 Down
  xdotool key Return
  depois "$nome"
}

grab 00-principal
# Places on the main window as it opens (maximised on a 1280 x 1024 screen), in pixels.
MENU_Y=${MENU_Y:-8}
BARRA_X=${BARRA_X:-1208}

botao 01-caixa "$BARRA_X" 353
botao 02-bancos "$BARRA_X" 393
botao 03-terceiros "$BARRA_X" 433
botao 04-recibos "$BARRA_X" 473
botao 05-imobilizado "$BARRA_X" 513

# Menu titles' places on the bar.
M_PLANO=${M_PLANO:-57}
M_CONSULTAS=${M_CONSULTAS:-358}
M_ANULACOES=${M_ANULACOES:-468}
M_UTIL=${M_UTIL:-543}

menu 10-definir-plano "$M_PLANO" 1
menu 11-visualizar-contas "$M_PLANO" 2
i=0
for n in diario mapa-receitas mapa-despesas mapa-receitas-despesas semana diario-resumo meses \
         semanas ultimos-anos resumido pelo-plano detalhado balancete balanco variacao-meses \
         variacao-anos; do
  i=$((i + 1))
  menu "$(printf '2%02d' "$i")-$n" "$M_CONSULTAS" "$i"
done
menu 30-anular-diario "$M_ANULACOES" 1
menu 31-anulados "$M_ANULACOES" 2
i=0
for n in indexar copias reposicao limpeza acerca; do
  i=$((i + 1))
  menu "4$i-$n" "$M_UTIL" "$i"
done
echo "grabs in $OUT/"

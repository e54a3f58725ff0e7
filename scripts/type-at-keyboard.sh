#!/usr/bin/env bash
# Types at the real keyboard of a virtual X display (xdotool: every key goes to whatever has
# the focus, every click through the mouse) and reads back what the program stored:
#   - a document line whose value is typed "12,35" and a second one typed "1.234,56" (a
#     thousands point), on a date typed over the filled date box after a click into it
#     ("Efectuar um Documento");
#   - a new entity: the code it is offered, a save under a code another entity holds (refused,
#     naming it), a wrong NIF told beside its box, then the save under a free code;
#   - the bank statement: its "Desde" typed over as the window opens after the account is
#     chosen, "Até" typed as eight digits; the loan calculator's amount typed "10.000,00";
#   - a new asset whose date (eight digits) and unit price ("1.234,56") are typed after a
#     click into the middle of each filled box.
# The screen is grabbed into OUT (default keyboard/) at each step: look at the grabs too.
# Places are pixels of the demo data's windows, maximised on a 1280 x 1024 screen.
#
#   scripts/type-at-keyboard.sh [OUT]        BUILD=build  DISPLAY_NUM=93
#
# Needs Xvfb, xdotool, ImageMagick's import and python3.
set -euo pipefail

cd "$(dirname "$0")/.."
BUILD=${BUILD:-build}
OUT=${1:-keyboard}
DISPLAY_NUM=${DISPLAY_NUM:-93}
PAUSA=${PAUSA:-2}

source scripts/xvfb-programa.sh
sleep "$PAUSA"

clicar() { xdotool mousemove "$1" "$2" click 1; sleep 0.4; }
escrever() { xdotool type --delay 90 "$1"; }
fechar() {  # takes the windows whose title matches off the display
  for w in $(xdotool search --onlyvisible --name "$1" 2>/dev/null || true); do xdotool windowunmap "$w"; done
}
modulo() { xdotool mousemove --window "$PRINCIPAL" 1208 "$1" click 1; sleep "$PAUSA"; }
FALHAS=0
confere() {  # name, got, wanted
  if [ "$2" = "$3" ]; then echo "ok    $1: $2"; else echo "FALHA $1: '$2', expected '$3'"; FALHAS=$((FALHAS + 1)); fi
}
# Field `campo` (offset, width, kind: s text, d double, i int32) of the last record of a file,
# or of the record that many before the last (6th argument, 0 for the last).
ultimo() {
  python3 - "$PASTA/$1" "$2" "$3" "$4" "$5" "${6:-0}" <<'PY'
import struct, sys
f, comp, off, larg, tipo = sys.argv[1], int(sys.argv[2]), int(sys.argv[3]), int(sys.argv[4]), sys.argv[5]
antes = int(sys.argv[6])
b = open(f, 'rb').read()
r = b[(len(b) // comp - 1 - antes) * comp:][:comp][off:off + larg]
print(r.decode('cp1252').rstrip() if tipo == 's' else struct.unpack('<d' if tipo == 'd' else '<i', r)[0])
PY
}

# A document: the second entity of the list, one line of 12,35, the date typed over.
modulo 473
clicar 57 85
xdotool mousemove 413 368 click --repeat 2 --delay 80 1; sleep 1
escrever "Quota de teste"; xdotool key Tab; escrever "12,35"
escrever ","  # a comma typed first is the decimal one: a second separator is not taken
grab 10-documento-linha
clicar 894 543
# A second line: a point before the comma was of thousands.
clicar 860 987; sleep 0.5
escrever "Quota anual"; xdotool key Tab; escrever "1.234,56"; grab 10b-documento-milhares
clicar 894 543
clicar 1000 181; grab 11-documento-data-clicada
escrever "15-06-2024"; xdotool key Tab; grab 12-documento-data
clicar 1092 987; clicar 524 531; sleep 1; grab 13-documento-gravado
confere "document line value" "$(ultimo Rec_Lin.db_ 146 104 8 d 1)" 12.35
confere "document line" "$(ultimo Rec_Lin.db_ 146 4 100 s 1)" "Quota de teste"
confere "document line typed 1.234,56" "$(ultimo Rec_Lin.db_ 146 104 8 d)" 1234.56
confere "document second line" "$(ultimo Rec_Lin.db_ 146 4 100 s)" "Quota anual"
confere "document date" "$(ultimo Rec_Cab.db_ 396 4 10 s)" 15-06-2024
fechar 'Efectuar um Documento'; fechar 'Controlo de Recibos'

# A new entity: offered 9 (8 is the last one held), refused under 8, saved under 9.
modulo 433
clicar 57 85
clicar 974 992; grab 20-entidade-nova
xdotool key End BackSpace; escrever "8"
clicar 228 118; escrever "Clube Novo"
clicar 160 237; escrever "123456780"; xdotool key Tab; sleep 0.5; grab 21-entidade-nif
clicar 1090 992; sleep 1; grab 22-entidade-codigo-ocupado
xdotool key Return; sleep 0.5
xdotool key End BackSpace; escrever "9"
clicar 1090 992; sleep 1; grab 23-entidade-gravada
confere "entity code" "$(ultimo RecEnt.db_ 395 4 15 s)" 9
confere "entity name" "$(ultimo RecEnt.db_ 395 19 50 s)" "Clube Novo"
confere "entity NIF" "$(ultimo RecEnt.db_ 395 219 12 s)" 123456780
fechar 'Criar ou alterar'; fechar 'Gestão de Terceiros'

# The bank statement ("Consultas e Listagens", "Extracto de Conta"): Enter takes the first
# account of the picker and puts the focus into "Desde", whose date the keys replace; "Até"
# typed as eight digits, then a click on "Consultar". Then the loan calculator, its amount typed
# with a thousands point. Nothing of these is stored: look at the grabs.
modulo 393
menu_banco() { clicar 306 8; for _ in $(seq "$1"); do xdotool key Down; done; xdotool key Return; sleep "$PAUSA"; }
menu_banco 3; grab 40-extracto
xdotool key Return; sleep 0.5; grab 41-extracto-desde
escrever "01-03-2026"; xdotool key Return; escrever "31052026"; grab 42-extracto-datas
clicar 702 562; sleep 1; grab 43-extracto-consultado
fechar 'Extracto de Conta'
menu_banco 6; grab 44-emprestimo
escrever "10.000,00"; xdotool key Return; escrever "12"; xdotool key Return; escrever "12"; xdotool key Return
xdotool key Return; sleep 1; grab 45-emprestimo-calculado
fechar 'Empréstimo'
fechar 'Gestão Bancária'

# A new asset: its date and unit price typed after a click into the middle of each filled box.
modulo 513
clicar 57 85
escrever "Mesa de teste"
clicar 603 453; escrever "03022025"
clicar 603 504; escrever "1.234,56"; xdotool key Tab; sleep 0.5; grab 30-imovel
clicar 698 655; sleep 1; grab 31-imovel-gravado
confere "asset date typed 03022025" "$(ultimo IMBBas.db_ 146 104 10 s)" 03-02-2025
confere "asset unit price typed 1.234,56" "$(ultimo IMBBas.db_ 146 134 8 d)" 1234.56

echo "grabs in $OUT/"
exit "$FALHAS"

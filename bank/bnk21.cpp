#include "bank/bnk21.h"

EditorParametrosBanco::EditorParametrosBanco(Tipo tipo, QWidget* parent) : QWidget(parent) {
  static const char* const kNomes[] = {"BNK21", "BNK22", "BNK24"};
  setObjectName(QString::fromLatin1(kNomes[int(tipo)]));
}

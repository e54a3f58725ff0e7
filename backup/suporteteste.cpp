#include "backup/suporteteste.h"

SuporteTeste::SuporteTeste(const QString& base, qint64 capacidade)
    : SuporteDisco(base + QStringLiteral("/1")), base_(base), capacidade_(capacidade) {}
QString SuporteTeste::pasta(int n) const { return base_ + QLatin1Char('/') + QString::number(n); }
void SuporteTeste::inserir(int n) { atual_ = n; }
void SuporteTeste::suporteTrocado() {}
qint64 SuporteTeste::ocupado() const { return 0; }
FalhaFicheiro SuporteTeste::verificar() { return {}; }
std::unique_ptr<EscritaSuporte> SuporteTeste::criar(const QString&, FalhaFicheiro*) { return {}; }

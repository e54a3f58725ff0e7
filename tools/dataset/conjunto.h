#pragma once
// The demo data set: every file of "dados_do_cvn.zip", made from code. Each subsystem
// contributes one generator; a later subsystem adds its function to the registry in
// conjunto.cpp. All dates are relative to Opcoes::hoje, so the data always looks recent.
#include <QByteArray>
#include <QDate>
#include <QList>
#include <QString>

#include <functional>
#include <vector>

namespace dataset {

inline constexpr const char* kArquivoDados = "dados_do_cvn.zip";

struct Opcoes {
  QDate hoje;      // the build day (plat::today() unless a test fixes it)
  int escala = 1;  // 1: the demo set; N > 1: N times the movements, for benchmarks
};

// One file of the archive: a bare name, unpacked into the program folder.
struct Ficheiro {
  QString nome;
  QByteArray dados;
};

struct Gerador {
  int subsistema;
  const char* descricao;
  std::function<QList<Ficheiro>(const Opcoes&)> gerar;
};

// The registry, in subsystem order.
const std::vector<Gerador>& geradores();

// The fictitious association the data set belongs to.
struct Associacao {
  QString nome;
  QString morada;
  QString codigoPostal;  // "2400-215 Ribeira de Baixo"
  QString nif;           // valid check digit
  QString email;
};
const Associacao& associacaoDemo();

// Every file of every generator, in registry order. A name given twice is an error
// (two subsystems claiming one file).
QList<Ficheiro> gerarConjunto(const Opcoes& opcoes, QString* erro = nullptr);

// Writes the archive (flat entries). False with a reason on failure.
bool escreverArquivo(const QString& caminho, const Opcoes& opcoes, QString* erro = nullptr);

// The generators of subsystems 1-4, one function each.
QList<Ficheiro> ficheirosUtilitarios(const Opcoes& opcoes);  // 1: "Ziv_CorGrid.COR"
QList<Ficheiro> ficheirosControlos(const Opcoes& opcoes);    // 2: none in the program folder
QList<Ficheiro> ficheirosListagens(const Opcoes& opcoes);    // 3: "ZivCrLst.inf", "poccab.inf"
QList<Ficheiro> ficheirosArranque(const Opcoes& opcoes);     // 4: "pos2996.db_", "pochis.db_"
QList<Ficheiro> ficheirosPlanoContas(const Opcoes& opcoes);  // 5: plano.cpp
QList<Ficheiro> ficheirosDiario(const Opcoes& opcoes);       // 6: diario.cpp

}  // namespace dataset

#pragma once
// The trial balance of the entities at a date: each listed entity's debits and credits up
// to and including the date, summed from its valid registers in one pass, its debit or
// credit balance and the running sum of the balances, sorted by type and name.
#include <QString>

#include <array>
#include <functional>
#include <string>
#include <vector>

#include "platform/linhassobpedido.h"

namespace plat {
class RecordView;
}

namespace terceiros {

// Which entities are listed: all, the customers (type 1) or the suppliers (type 2). The
// sums run over every entity's registers in each.
enum class TipoBalancete { Todas, Clientes, Fornecedores };

// The 9 cells of a row: Tipo, Entidade, Tipo (name), Debitos, Créditos, Saldo Dev.,
// Saldo Cre, Soma, Codint.
inline constexpr int kColunasBalancete = 9;
using LinhaBalancete = std::array<QString, kColunasBalancete>;

// The register just read (record number) of how many; called now and then and at the end.
using ProgressoBalanceteFn = std::function<void(qint64 registo, qint64 total)>;

struct BalanceteEntidades;
BalanceteEntidades CalcularBalanceteEntidades(const plat::RecordView& registos, const plat::RecordView& entidades,
                                              const QString& data, TipoBalancete tipo,
                                              const ProgressoBalanceteFn& progresso);

// The rows in their order, kept as values: Linha writes a row's cells into a grid line.
class LinhasBalanceteEntidades : public plat::LinhasSobPedido<LinhasBalanceteEntidades, kColunasBalancete> {
 public:
  size_t size() const { return ordem_.size(); }
  void Linha(size_t i, plat::LinhaGrelha& linha) const;

 private:
  friend BalanceteEntidades CalcularBalanceteEntidades(const plat::RecordView&, const plat::RecordView&,
                                                       const QString&, TipoBalancete, const ProgressoBalanceteFn&);
  struct Registo {
    double debito = 0, credito = 0;  // the sums columns 3 and 4 show
    double saldo = 0, soma = 0;      // the balance as shown and the running sum after the row
    qint32 codint = 0;
    quint32 tipo = 0;  // into tipos_
    quint32 nome = 0;  // into nomes_ (cp1252, without trailing blanks)
    quint8 largNome = 0;
  };
  struct Tipo {
    float codigo = 0;
    QString texto, nome;  // the type code and name cells
  };
  std::vector<Registo> regs_;    // in file order
  std::vector<quint32> ordem_;   // the rows' order: places in regs_
  std::vector<Tipo> tipos_;
  std::string nomes_;
};

struct BalanceteEntidades {
  LinhasBalanceteEntidades linhas;  // sorted, with balances and the running sum
  QString erro;                     // a file that could not be read, and why
};

BalanceteEntidades CalcularBalanceteEntidades(const QString& data, TipoBalancete tipo,
                                              const ProgressoBalanceteFn& progresso = {});
// The same over views of "EntHis.db_" and "RecEnt.db_" already open (a view that is not
// open counts as an empty file).
BalanceteEntidades CalcularBalanceteEntidades(const plat::RecordView& registos, const plat::RecordView& entidades,
                                              const QString& data, TipoBalancete tipo,
                                              const ProgressoBalanceteFn& progresso = {});

// The type name of a type code in the given balance (empty outside its table).
QString NomeTipoBalancete(TipoBalancete tipo, double codigo);

}  // namespace terceiros

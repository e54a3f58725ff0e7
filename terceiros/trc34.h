#pragma once
// TRC34, "Documentos por Receber de Terceiros", and TRC35, "Documentos por Pagar a
// Terceiros": one window set by its side. The user picks an entity with a balance, a
// period, and sees the documents still open that make up the balance, with their age and
// days overdue; prints them inside a request for payment or a payment letter. The window
// reads files only (and the letter settings it saves through its panel).
#include <memory>
#include <vector>

#include "terceiros/ficheiros/documentospendentes.h"
#include "terceiros/janelaentidade.h"

namespace terceiros {

class PainelCarta;

class TRC34 : public JanelaEntidade {
  Q_OBJECT

 public:
  // The window's load.
  explicit TRC34(QWidget* parent = nullptr) : TRC34(LadoPendentes::Receber, parent) {}
  explicit TRC34(LadoPendentes lado, QWidget* parent = nullptr);

  PainelCarta* painel = nullptr;  // FR4

  void Botao9_Click();  // the letter settings

  LadoPendentes lado() const { return lado_; }
  double saldoEscolhido() const { return saldo_; }

 protected:
  QString encherEntidades() override;
  void aoCarregar() override;
  void escolherLinha(int r) override;
  QString consultarPeriodo(const QString& desde, const QString& ate) override;
  void limparLinhas() override;
  EscritaImpressao impressao() override;
  void dispor() override;

 private:
  // The chosen entity as the files number it; anything else names none.
  qint32 entidade() const;

  LadoPendentes lado_;
  double saldo_ = 0;
  std::shared_ptr<const LinhasEntidadesPendentes> entidades_;  // the entity list's; a row's RowData is its place + 1
  std::shared_ptr<const DocumentosPendentes> documentos_;  // the documents grid's; Grid2's RowData likewise
};

// "Documentos por Pagar a Terceiros".
class TRC35 : public TRC34 {
  Q_OBJECT

 public:
  explicit TRC35(QWidget* parent = nullptr) : TRC34(LadoPendentes::Pagar, parent) {}
};

// Open the window, or bring the open one to the front.
TRC34* AbrirTRC34();
TRC35* AbrirTRC35();

}  // namespace terceiros

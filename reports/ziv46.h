#pragma once
// The map windows: revenue (Ziv46), expenses (Ziv47), both (Ziv48). One class builds the
// three; what differs follows from the kind of map. The query is relatorios::ConsultarMapa,
// the listings relatorios::ListarMapa.
#include <QImage>
#include <QPixmap>
#include <QWidget>

#include <functional>
#include <memory>

#include "janelas/rotaimpressao.h"
#include "reports/janelarelatorio.h"
#include "reports/mapa.h"

class QGroupBox;
class QLabel;
class QRadioButton;
namespace ctl {
class BtImg;
class Nimbreluro;
class Txt;
}  // namespace ctl
namespace plat {
class Grelha;
class RotuloOculto;
}  // namespace plat

namespace relatorios {

class JanelaMapa : public relatorios::JanelaRelatorio {
  Q_OBJECT

 public:
  JanelaMapa(relatorios::TipoMapa tipo, const QString& nome, QWidget* parent = nullptr);

  relatorios::TipoMapa tipo() const { return tipo_; }
  // The active accounts read when the window loaded: the paths of its map.
  const relatorios::CaminhosContas& contas() const { return contas_; }

  // ---- controls, by their names ----
  QLabel* Image3[2] = {};
  ctl::Nimbreluro* LB1 = nullptr;  // title band
  ctl::Nimbreluro* LB2 = nullptr;
  plat::Grelha* Grid1 = nullptr;
  ctl::Nimbreluro* LB3 = nullptr;  // bottom bar
  ctl::Nimbreluro* Nimbreluro3 = nullptr;  // totals (Ziv48 only)
  QLabel* TRec = nullptr;
  QLabel* TDesp = nullptr;
  QLabel* TRes = nullptr;
  ctl::BtImg* Botao5 = nullptr;  // "Imprimir"
  ctl::BtImg* Botao4 = nullptr;  // "Nova Consulta"
  ctl::BtImg* Botao1 = nullptr;  // "Voltar"
  ctl::Nimbreluro* Fr1 = nullptr;  // period panel
  ctl::Nimbreluro* Nimbreluro1 = nullptr;
  ctl::Txt* Txt1 = nullptr;
  ctl::Txt* Txt2 = nullptr;
  ctl::BtImg* Botao2 = nullptr;  // "Cancelar"
  ctl::BtImg* Botao3 = nullptr;  // "Consultar"
  ctl::Nimbreluro* FrPrint = nullptr;  // print panel
  ctl::Nimbreluro* Nimbreluro2 = nullptr;
  QGroupBox* Frame1 = nullptr;
  QRadioButton* Option1[2] = {};  // simple, complete
  ctl::BtImg* Botao7 = nullptr;  // "Cancelar"
  ctl::BtImg* Botao6 = nullptr;  // "Ver Antes"
  ctl::BtImg* Botao8 = nullptr;  // "Imprimir"
  plat::RotuloOculto* Label7 = nullptr;  // mode of the simple listing
  plat::RotuloOculto* Label3 = nullptr;  // mode of the complete listing

  // ---- handlers ----
  void Botao1_Click();
  void Botao2_Click();
  void Botao3_Click();  // the query
  void Botao4_Click();
  void Botao5_Click();
  void Botao6_Click();
  void Botao7_Click();
  void Botao8_Click();
  void Label7_Click();
  void Label3_Click();

  // Called with the diary pass's progress while a query runs (the event loop gets its
  // turns there); for tests.
  std::function<void(double registo)> duranteConsulta;

 protected:
  void depoisDeMostrar() override;

 private:
  void criarControlos();
  void carregar();
  void dispor() override;
  void sair() override { Botao1_Click(); }  // a close that waited goes as "Voltar" goes
  void imprimir(janelas::Rota rota);
  void listar(bool completa, janelas::Rota rota);

  relatorios::TipoMapa tipo_;
  relatorios::CaminhosContas contas_;
  // The map the grid shows, which the listings print.
  std::shared_ptr<const relatorios::MapaConsultado> mapa_;
  QPixmap rascunho_;
};

class Ziv46 : public JanelaMapa {
  Q_OBJECT
 public:
  explicit Ziv46(QWidget* parent = nullptr)
      : JanelaMapa(relatorios::TipoMapa::Receitas, QStringLiteral("Ziv46"), parent) {}
};
class Ziv47 : public JanelaMapa {
  Q_OBJECT
 public:
  explicit Ziv47(QWidget* parent = nullptr)
      : JanelaMapa(relatorios::TipoMapa::Despesas, QStringLiteral("Ziv47"), parent) {}
};
class Ziv48 : public JanelaMapa {
  Q_OBJECT
 public:
  explicit Ziv48(QWidget* parent = nullptr)
      : JanelaMapa(relatorios::TipoMapa::ReceitasDespesas, QStringLiteral("Ziv48"), parent) {}
};

}  // namespace relatorios

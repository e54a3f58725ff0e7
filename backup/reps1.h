#pragma once
// "Reposição de Cópias de Segurança": the user picks a backup folder, or a set of removable
// media that is first gathered into the staging folder, checks it against its record, marks
// the files to restore and copies them back into the program folder.
//
// The runs (listing, marking, gathering, copy back) yield to the event loop with the window
// live: each copies what it works on at its start, a second run waits for the first to end,
// and "Voltar" or closing the window during a run closes it when the run ends.
#include <QHash>
#include <QImage>
#include <QRect>
#include <QString>
#include <QStringList>
#include <QWidget>

#include <functional>
#include <vector>

#include "janelas/janelatrabalho.h"

namespace plat {
class Imagem;
}  // namespace plat
class QComboBox;
class QFileSystemModel;
class QLabel;
class QListWidget;
class QMenu;
class QAction;
class QTreeView;
namespace ctl {
class Botao;
class Nimbreluro;
class Txt;
}  // namespace ctl

namespace copias {

class Suporte;
struct ChamadasCopia;
struct ResultadoVolta;

class reps1 : public janelas::JanelaTrabalho {
  Q_OBJECT

 public:
  explicit reps1(QWidget* parent = nullptr);  // the window's load
  ~reps1() override;

  // ---- panels ----
  ctl::Nimbreluro *Topo = nullptr, *Fundo = nullptr, *Frame1 = nullptr, *Frame3 = nullptr, *Frame4 = nullptr,
                  *FrameFlopy = nullptr;
  // Warning.
  QLabel *Label3 = nullptr, *Label1 = nullptr;
  ctl::Botao *Botao3 = nullptr, *Botao4 = nullptr;
  // Chooser.
  ctl::Nimbreluro *Nimbreluro10 = nullptr, *Nimbreluro1 = nullptr;
  QComboBox* Drive1 = nullptr;
  QTreeView* Dir1 = nullptr;
  QLabel *Label20 = nullptr, *Label21 = nullptr, *Label10 = nullptr, *Label15 = nullptr, *Label11 = nullptr,
         *Label16 = nullptr, *Label22 = nullptr, *Label23 = nullptr, *Label24 = nullptr, *Label25 = nullptr,
         *Label2 = nullptr;
  ctl::Txt* Txt1 = nullptr;
  ctl::Botao *Botao10 = nullptr, *Botao12 = nullptr, *Botao9 = nullptr;
  // Files.
  ctl::Nimbreluro *Nimbreluro8 = nullptr, *Nimbreluro7 = nullptr, *Nimbreluro9 = nullptr, *Nimbreluro6 = nullptr;
  QLabel *Label14 = nullptr, *Label13 = nullptr, *NTot = nullptr, *Label12 = nullptr, *Nbyte = nullptr;
  QLabel *Label19 = nullptr, *Label18 = nullptr, *Ntotc = nullptr, *Label17 = nullptr, *Nbytec = nullptr;
  QListWidget *List2 = nullptr, *List1 = nullptr;
  plat::Imagem* P1c = nullptr;
  ctl::Botao *Botao8 = nullptr, *Botao7 = nullptr, *Botao11 = nullptr;
  // Removable media.
  ctl::Nimbreluro *Frinfo2 = nullptr, *Frinfo = nullptr, *Nimbreluro14 = nullptr, *Nimbreluro13 = nullptr;
  QLabel *Label43 = nullptr, *Label44 = nullptr, *Label28 = nullptr, *Label27 = nullptr;
  QLabel *Label29 = nullptr, *Label30 = nullptr, *Label31 = nullptr, *Label32 = nullptr, *Label33 = nullptr,
         *Label34 = nullptr, *Label36 = nullptr;
  QLabel *Label35 = nullptr, *Label37 = nullptr, *Label38 = nullptr, *Label39 = nullptr, *Label40 = nullptr,
         *Label41 = nullptr, *Label42 = nullptr;
  QLabel *Label26 = nullptr, *Info2 = nullptr;
  plat::Imagem* Picture1 = nullptr;
  ctl::Botao *Botao13 = nullptr, *Botao14 = nullptr;
  // Window.
  QLabel* Label45 = nullptr;  // hidden: the program folder at load
  ctl::Botao* Botao1 = nullptr;  // "Voltar"
  QMenu* ass = nullptr;
  QAction *ass1 = nullptr, *ass2 = nullptr;

  // ---- handlers ----
  void Botao1_Click();   // "Voltar"; also Botao3, Botao10 and Botao11
  void Botao4_Click();   // "Continuar": the chooser with a proposed folder
  void Drive1_Change();
  void Botao12_Click();  // the removable media panel
  void Botao13_Click();  // "Cancelar" on that panel: back to the chooser, or stop the run
  void Botao9_Click();   // the file listing
  void Botao8_Click();   // "Cancelar" on the files panel
  void ass1_Click();     // "Marcar Todos"
  void ass2_Click();     // "Desmarcar Todos"
  void Botao7_Click();   // "Restaurar": the copy back
  void Botao14_Click();  // "Iniciar Leitura": gathers a set of media into the staging folder

  // Dir1's path; setting a different one runs the folder check.
  QString caminhoDir1() const { return caminhoDir1_; }
  void definirCaminhoDir1(const QString& caminho);

  // The removable medium the gathering reads; the window's own one unless a test gives
  // another (not owned).
  void definirSuporte(Suporte* s) { suporte_ = s; }

  // The folder and bare names the listing holds (File3).
  QString pastaFile3() const { return pastaFile3_; }
  QStringList ficheirosFile3() const { return ficheirosFile3_; }
  double posicaoAnterior() const { return posicaoAnterior_; }
  bool aCorrer() const { return ocupado_; }

  // The bytes the media hold, as their record gives them (Label37); the percentage counts
  // against it.
  void definirACarregar(double bytes);
  // The Change of Label41: the bytes gathered, the percentage and the strip.
  void definirCarregados(qint64 n);

  // The staging folder under the program folder.
  static QString pastaTemporaria();

 protected:
  bool eventFilter(QObject* o, QEvent* e) override;

 private:
  void construir();
  void verificarPasta();
  void abrirRamo(const QString& caminho);
  void listar();
  void marcarLista(bool marcar);
  void repor();
  ResultadoVolta restaurarMarcados(const QString& origem, const QStringList& aRepor, const std::vector<qsizetype>& posicoes,
                                   double escala, ChamadasCopia& chamadas);
  void lerSuportes();
  void zerarARepor();  // NTot and Nbyte
  void faixa(plat::Imagem* caixa, double de, double ate, double escala, const QColor& cor, bool metade);
  void limparFaixa(plat::Imagem* caixa);
  void marcarTodos(bool marcar);
  void aoFimDaCorrida() override;
  void lembrar(QWidget* w);
  void dispor() override;

  QString caminhoDir1_;
  QString pastaFile3_;
  QStringList ficheirosFile3_;
  std::vector<qint64> tamanhosFile3_;  // their lengths, as listed
  QFileSystemModel* modelo_ = nullptr;
  Suporte* suporte_ = nullptr;
  double posicaoAnterior_ = 0;
  double escalaPicture1_ = 0;
  // The counters the labels show: files and bytes to restore (NTot, Nbyte), restored
  // (Ntotc, Nbytec), to gather and gathered (Label37, Label41).
  qint64 nTot_ = 0, nByte_ = 0, nTotc_ = 0, nBytec_ = 0, aCarregar_ = 0, carregados_ = 0;
  bool cancelarLeitura_ = false;
  QHash<QWidget*, QRect> desenho_;  // design places in twips
};

}  // namespace copias

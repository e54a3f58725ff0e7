#pragma once
// The help window: one help page for the window that asked for it, editable with a
// bar of small pictures. Opened only through MostrarAjuda (the abrirAjuda hook that
// InstalarJanelaAjuda installs). While it is open the asking window is disabled;
// closing it enables that window again, whatever became of the save.
#include <QImage>
#include <QLabel>
#include <QPointer>
#include <QWidget>

#include <array>

namespace plat {
class Imagem;
}  // namespace plat
class QTextEdit;

namespace programa {

// The rounded sheet, the title oval and their shadows, drawn over the help window's backdrop.
class FormasAjuda : public QWidget {
  Q_OBJECT
 public:
  explicit FormasAjuda(QWidget* parent);

 protected:
  void paintEvent(QPaintEvent*) override;
};

// One toolbar picture of the IMB array: a stretched picture whose border style
// (0 none, 1 fixed single) shows it pressed; for 0..2 also the bold/italic/underline state.
class ImagemBarraAjuda : public QLabel {
  Q_OBJECT
 public:
  ImagemBarraAjuda(int indice, QWidget* parent);
  int Index() const { return indice_; }
  int BorderStyle() const { return borda_; }
  void setBorderStyle(int v);

 signals:
  void MouseDown(int index, int button);
  void MouseUp(int index, int button);

 protected:
  void mousePressEvent(QMouseEvent* e) override;
  void mouseReleaseEvent(QMouseEvent* e) override;

 private:
  int indice_;
  int borda_ = 0;
};

class Ajudar2 : public QWidget {
  Q_OBJECT
 public:
  // Runs the load step: centred, shown, backdrop painted, the box empty and justified.
  explicit Ajudar2(QWidget* parent = nullptr);
  ~Ajudar2() override;

  // The window that asked; enabled again on close.
  QPointer<QWidget> Obj;

  // FileName: loads the page (absolute path or a name in the program folder). A
  // missing file leaves the box empty and keeps the name, so a save creates it.
  // False, with the reason, when the file exists but is not a page we can read.
  bool setFileName(const QString& caminho, QString* erro = nullptr);
  QString FileName() const { return ficheiro_; }

  bool Modificado() const { return modificado_; }
  QTextEdit* RTF1() const { return rtf_; }
  ImagemBarraAjuda* IMB(int index) const;  // nullptr for 10 and out of range

  // Handlers, named after the window's events; tests drive them like the user.
  void IMB_MouseDown(int index, int button);
  void IMB_MouseUp(int index, int button);
  void RTF1_Click();
  void RTF1_KeyPress();
  void Label1_Click();  // font
  void Label3_Click();  // "<-": right margin 0.5 cm to the left
  void Label4_Click();  // "->": right margin 0.5 cm to the right
  void Label2_Click();  // close
  void Image1_Click() { Label2_Click(); }

  // Asks to save an edited page (the first part of the close step). Used also when
  // the window is reused for another page.
  void PerguntarGravar();

 signals:
  void fechada();

 protected:
  void closeEvent(QCloseEvent* e) override;
  bool eventFilter(QObject* o, QEvent* e) override;

 private:
  void montar();
  void fecharJanela();

  plat::Imagem* sb1_ = nullptr;
  FormasAjuda* formas_ = nullptr;
  QTextEdit* rtf_ = nullptr;
  QLabel* label1_ = nullptr;
  QLabel* label2_ = nullptr;
  QLabel* label3_ = nullptr;
  QLabel* label4_ = nullptr;
  QLabel* label5_ = nullptr;
  QLabel* image1_ = nullptr;
  std::array<ImagemBarraAjuda*, 12> imb_{};
  QString ficheiro_;
  bool modificado_ = false;
  bool fechando_ = false;
  quint32 corDialogo_ = 0;  // the colour dialog's Color: what it last held
};

// The help window now open, if any (one at a time).
Ajudar2* JanelaAjudaAberta();

// Shows a page for a caller: reuses the open window (offering to save its edited
// page and enabling its previous caller) or opens one. False when the page could not
// be shown; the reason is shown to the user.
bool AbrirJanelaAjuda(const QString& pagina, QWidget* chamador);

// Installs the help window and the download progress window as the hooks of
// MostrarAjuda. Called once at start.
void InstalarJanelaAjuda();

}  // namespace programa

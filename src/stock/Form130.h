// Form130: production recipes and runs ("ÜRETİM REÇETESİ"): a product's latest recipe shown,
// a new one typed or the shown one corrected in the grid and saved under a new number, a
// recipe deleted, and a quantity of the product made from it on the production panel.
#pragma once

#include "core/money.h"
#include "ui/key_table.h"

#include <QWidget>

class QGroupBox;
class QLabel;
class QLineEdit;
class QToolButton;

namespace zepo {
struct Session;
class DateBox;
class Grid;
class MoneyBox;
} // namespace zepo

namespace zepo::stock {

class Form130 : public QWidget
{
    Q_OBJECT
public:
    enum Column { Code, Name, Unit, Ratio, Amount, Price, Value };

    explicit Form130(Session &session, QWidget *parent = nullptr);

    // The toolbar's words: "ara", "yeni", "duzelt", "sil", "iptal", "kayit", "uret".
    void RecipeCommand(const QString &word);
    void LoadRecipe(const QString &code);
    void ClearRecipeScreen();
    void StartNewRecipe();
    void StartRecipeEdit();
    void DeleteRecipeRow();
    void DeleteRecipe();
    void SaveRecipe();

    bool newMode() const { return m_newMode; }
    bool editMode() const { return m_editMode; }
    qint64 shownRecipeNumber() const { return m_shownNumber; }

    QLineEdit *Text1, *Text2; // Stok Kodu, Stok İsmi
    QLineEdit *Text3, *Text4, *Text5, *Text6, *Text7, *Text8; // the product's totals
    QLineEdit *Text9; // Üretim Birim Miktarı
    QLineEdit *Text10; // Birim Maliyet
    QLabel *Label1; // the mode
    QList<QToolButton *> toolbar; // ARA ... ÇIKIŞ
    Grid *MSFlexGrid1;
    QGroupBox *Frame2; // the yield prompt
    MoneyBox *Text11;
    QGroupBox *Frame1; // the production panel
    DateBox *MaskEdBox1; // Tarih
    QLineEdit *Text12; // Fiş No
    MoneyBox *Text13, *Text14, *Text15, *Text16; // İşçilik, Nakliye, Üretilen Miktar, Üretim Maliyeti

private:
    void buildHeader();
    void buildGrid();
    void buildPanels();
    void buildKeys();
    void pickStock();
    void addComponent(const QString &code);
    void lineEdited(int row, int col);
    void recalcTotal();
    void openProductionPanel();
    void quantityEntered();
    void runProduction();
    bool inMode() const { return m_newMode || m_editMode; }

    Session &m_session;
    KeyTable m_keys {this};
    bool m_newMode = false;
    bool m_editMode = false;
    bool m_recipeShown = false;
    bool m_writing = false;
    qint64 m_shownNumber = 0;
    Money m_recipeTotal;
    Money m_recipeBase;
};

} // namespace zepo::stock

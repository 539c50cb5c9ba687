// The documents panel of a card ("Mevcut Belgeler ve Evraklar"): the papers kept for an account
// or a staff member or a vehicle, edited in a grid and written back as a whole. Shown as the screen
// "AccountDocuments" with the card's code and kind; the staff card lays its own over the card.
#pragma once

#include "core/account_documents.h"
#include "ui/screen_registry.h"

#include <QWidget>
#include <functional>

class QComboBox;
class QPushButton;
class QToolButton;

namespace zepo {

class Grid;
struct Session;

// Whose papers a panel keeps: the cards' `kaynak`, the names "Tamamını Ekle" adds in order, the
// file finder's mode for a scan, and who may save the list (a locked firm never may).
struct DocumentsKind
{
    QString source;
    QStringList standardNames;
    QString finderMode;
    std::function<bool(const Session &)> maySave;
    // Cards of a firm database keep their papers per firm; cards of the shared database (staff)
    // keep one list for every firm of the group.
    bool perFirm = true;
};
DocumentsKind accountDocumentsKind();
// The kind of a card's papers by its `kaynak`; `standardNames` for the kinds other than an account's.
DocumentsKind documentsKindOf(const QString &source, const QStringList &standardNames);

class AccountDocumentsPanel : public QWidget, public ScreenArgsReceiver
{
    Q_OBJECT
public:
    explicit AccountDocumentsPanel(Session &session, QWidget *parent = nullptr);
    AccountDocumentsPanel(Session &session, DocumentsKind kind, QWidget *parent = nullptr);

    // AccountCardPanelPreset: the card whose papers are shown; nothing without a code.
    void applyArguments(const ScreenArgs &arguments) override;
    // The papers of the card `code`, read anew; the name box takes the cursor.
    void showFor(const QString &code);
    // The close button and Esc run `close` instead of closing the screen (a panel laid over a card).
    void setOnClose(std::function<void()> close);

    void addLine(); // "Ekle"
    void addAll(); // "Tamamını Ekle"
    void removeLine(); // "Kaldır"
    void removeAll(); // "Tamamını Kaldır"
    void findFile(); // "Dosya Bul"
    void showFile(); // "Dosya Göster"
    void save(); // KAYDET

private:
    void load();
    QList<AccountDocumentLine> lines() const;
    void showLines(const QList<AccountDocumentLine> &lines);
    void togglePresent();
    void closePanel();

    DocumentOwner owner() const;

    Session &m_session;
    DocumentsKind m_kind;
    std::function<void()> m_onClose;
    QString m_code;
    Grid *MSFlexGrid3;
    QComboBox *Combo3;
    QPushButton *Command27, *Command29, *Command28, *Command26, *Command9, *Command10;
    QToolButton *Command11, *Command25;
};

} // namespace zepo

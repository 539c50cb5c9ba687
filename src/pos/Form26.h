// Form26: "POS TRANSFER": the item file for the tills and its sending, a till's sales file read
// in, a scale's weighed items, and the branch transfer of stock cards and sales.
#pragma once

#include "pos/branch_transfer.h"

#include <QWidget>

class QComboBox;
class QFrame;
class QLabel;
class QLineEdit;
class QProgressBar;
class QPushButton;

namespace zepo {
struct Session;
} // namespace zepo

namespace zepo::pos {

class Form26 : public QWidget
{
    Q_OBJECT
public:
    explicit Form26(Session &session, QWidget *parent = nullptr);

    QPushButton *Command1, *Command7, *Command4, *Command2, *Command8, *Command9, *Command10, *Command3;
    QLineEdit *Text1; // the sales file
    QComboBox *Combo1; // the scale
    QFrame *Frame2; // progress
    QLabel *Frame2Caption;
    QProgressBar *PB;
    QFrame *Frame3; // wait while a sales file is read

public slots:
    void WriteTillStockFile();
    void SendToTills();
    void ChooseSalesFile();
    void ReadTillSalesFile();
    void WriteScaleFile();
    void PushStockCardsToBranches();
    void PullBranchSales();

private:
    void build();
    bool mayTransfer() const;
    void showProgress(const QString &caption, int done, int of);
    void runBranchTransfer(const QString &question, const QString &caption,
                           BranchTransferReport (*transfer)(const BranchTransferContext &,
                                                            const QList<BranchFirm> &));

    Session &m_session;
};

} // namespace zepo::pos

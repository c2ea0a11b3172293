// The sales bills: deliveries, sales orders and sales returns, on the
// selling side of the trade; each closes after a successful save.
#include "FrmSaleOrder.h"
#include "FrmSaleOut.h"
#include "FrmSaleReturn.h"

#include "FrmIncome.h"
#include "bills/BillFamilies.h"

using namespace billfamily;

namespace {
// The selling side, the same shape as Buying but for the customer and the sale price, with its
// flag set true.
const TradeSide Selling{QStringLiteral("Customer"), QStringLiteral("SaleUnitPrice"), QStringLiteral("销售单价"), true};
// The required-fields message shared by the delivery and the sales order; the sales return has its
// own.
const QString CustomerAndSaler = QStringLiteral("制单日期、单据号、客户、业务员均为必填项。");
} // namespace

const BillKind &deliveryKind()
{
    // Rebuilt on each call but used only on the first, when the static kind is made.
    const VoucherLink receivable{QStringLiteral("cmd_Income"), QStringLiteral("应收款"), QStringLiteral("txt_Customer"),
                                 &receivableKind};
    // The initializer calls saleOrderKind(), so the order kind is always built first, even when a
    // delivery opens before any order. -1 here stands against 1 for the purchase receipt.
    static const BillKind kind = tabbed(
        storeBill(Selling,
                  {QStringLiteral("FrmSaleOut"), QStringLiteral("销售出库单"), QStringLiteral("SaleOut"),
                   QStringLiteral("出库单号"), QStringLiteral("Saler"), QStringLiteral("GoodsNumber"),
                   QStringLiteral("出库数量"), CustomerAndSaler},
                  -1, {&saleOrderKind(), QStringLiteral("销售人"), QStringLiteral("出库")}, receivable),
        {"cmb_Saler", "cmb_Customer", "txt_OperateDate", "txt_SaleOutID", "txt_Customer", "txt_Saler", "txt_Remark"},
        {"cmd_Save", "cmd_Exit", "cmd_Print", "SaleOutGrd", "cmb_Storage", "txtF", "cmd_SelOrder", "cmd_Income"});
    return kind;
}

const BillKind &saleOrderKind()
{
    // Same shape as the purchase order; OutNum and its caption take the place of InNum.
    static const BillKind kind =
        tabbed(order(Selling,
                     {QStringLiteral("FrmSaleOrder"), QStringLiteral("销售订单"), QStringLiteral("SaleOrder"),
                      QStringLiteral("销售单号"), QStringLiteral("Saler"), QStringLiteral("GoodsNumber"),
                      QStringLiteral("销售数量"), CustomerAndSaler},
                     QStringLiteral("OutNum"), QStringLiteral("出库数量")),
               {"txt_OperateDate", "txt_SaleOrderID", "txt_Customer", "txt_Saler", "cmb_Customer", "cmb_Saler",
                "txt_Remark"},
               {"cmd_Save", "cmd_Print", "SaleOrderGrd", "txtF", "cmd_Exit"});
    return kind;
}

// Unlike the purchase return, passes 1 rather than -1, names Accepter as the returning person's
// column and hands returnBill an extra caption for the salesman's box.
const BillKind &saleReturnKind()
{
    // The salesman's box reads "销售人：" here.
    static const BillKind kind =
        tabbed(returnBill(Selling,
                          {QStringLiteral("FrmSaleReturn"), QStringLiteral("销售退货单"), QStringLiteral("SaleReturn"),
                           QStringLiteral("退货单号"), QStringLiteral("Saler"), QStringLiteral("ReturnNumber"),
                           QStringLiteral("退货数量"),
                           QStringLiteral("制单日期、单据号、客户、业务员、退货日期、验收人均为必填项。")},
                          QStringLiteral("Accepter"), 1, QStringLiteral("销售人：")),
               {"txt_OperateDate", "txt_SaleReturnID", "txt_Customer", "txt_Saler", "cmb_Accepter", "txt_ReturnDate",
                "txt_Accepter", "cmb_Customer", "cmb_Saler", "txt_Remark"},
               {"cmd_Save", "cmd_Print", "SaleReturnGrd", "txtF", "cmd_Exit"});
    return kind;
}

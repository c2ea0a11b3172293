// The purchasing bills: orders, goods receipts and purchase returns, on the
// buying side of the trade.
#include "FrmBuyIn.h"
#include "FrmBuyOrder.h"
#include "FrmBuyReturn.h"

#include "FrmPay.h"
#include "bills/BillFamilies.h"

using namespace billfamily;

namespace {
// The buying side shared by all three kinds; Selling in the sales file sets the last flag true
// where this one is false.
const TradeSide Buying{QStringLiteral("Supplier"), QStringLiteral("BuyUnitPrice"), QStringLiteral("采购单价"), false};
} // namespace

const BillKind &purchaseOrderKind()
{
    // Built on the first call and kept for the program's life. This is the one kind of the three
    // whose last name is empty, where the others carry a message naming their required fields.
    static const BillKind kind =
        tabbed(order(Buying,
                     {QStringLiteral("FrmBuyOrder"), QStringLiteral("采购订单"), QStringLiteral("PurchaseOrder"),
                      QStringLiteral("采购单号"), QStringLiteral("Buyer"), QStringLiteral("GoodsNum"),
                      QStringLiteral("采购数量"), QString()},
                     QStringLiteral("InNum"), QStringLiteral("入库数量")),
               {"txt_OperateDate", "txt_PurchaseOrderID", "txt_Supplier", "txt_Buyer", "txt_Remark", "cmb_Buyer",
                "cmb_Supplier"},
               {"cmd_Save", "cmd_Exit", "cmd_Print", "BuyOrderGrd", "txtF"});
    return kind;
}

const BillKind &goodsReceiptKind()
{
    const BillNames names{QStringLiteral("FrmBuyIn"), QStringLiteral("采购入库单"), QStringLiteral("ReceiveReceipt"),
                          QStringLiteral("入库单号"), QStringLiteral("Accepter"), QStringLiteral("ReceiveNumber"),
                          QStringLiteral("入库数量"), QStringLiteral("制单日期、单据号、供应商、验收人均为必填项。")};
    // names and payable are rebuilt on every call, but only the first call's values reach the
    // static kind.
    const VoucherLink payable{QStringLiteral("cmd_Pay"), QStringLiteral("应付款"), QStringLiteral("txt_Supplier"),
                              &payableKind};
    // The static initializer calls purchaseOrderKind(), so the order kind is always built before
    // the receipt kind. The 1 here sits against the -1 of purchaseReturnKind; the sales file has
    // the same two numbers the other way round.
    static const BillKind kind =
        tabbed(storeBill(Buying, names, 1, {&purchaseOrderKind(), QStringLiteral("采购人"), QStringLiteral("入库")},
                         payable),
               {"txt_OperateDate", "txt_ReceiveReceiptID", "txt_Supplier", "txt_Accepter", "cmb_Supplier",
                "cmb_Accepter", "txt_Remark"},
               {"cmd_Save", "cmd_SelOrder", "BuyInGrd", "cmb_Storage", "txtF", "cmd_Print", "cmd_Pay", "cmd_Exit"});
    return kind;
}

const BillKind &purchaseReturnKind()
{
    // Unlike the receipt, this kind has no order to select and no voucher link, and its person
    // column for the returner is Returner.
    static const BillKind kind =
        tabbed(returnBill(Buying,
                          {QStringLiteral("FrmBuyReturn"), QStringLiteral("采购退货单"), QStringLiteral("PurchaseReturn"),
                           QStringLiteral("退货单号"), QStringLiteral("Buyer"), QStringLiteral("ReturnNumber"),
                           QStringLiteral("退货数量"),
                           QStringLiteral("制单日期、单据号、供应商、采购人、退货日期、退货人均为必填项。")},
                          QStringLiteral("Returner"), -1),
               {"cmb_Supplier", "cmb_Buyer", "cmb_Returner", "txt_OperateDate", "txt_PurchaseReturnID", "txt_Supplier",
                "txt_Buyer", "txt_ReturnDate", "txt_Returner", "txt_Remark"},
               {"cmd_Save", "cmd_Exit", "BuyReturnGrd", "txtF", "cmd_Print"});
    return kind;
}


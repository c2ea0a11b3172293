/*
 * Builds the catalogue of everything the main window's navigation codes show, and answers lookups
 * against it. The catalogue is built once, on the first call to allListSpecs. Each ListSpec
 * carries a caption, a title, a query whose aliases become the column headers, and column widths.
 * Summaries also carry a grouping, and some a SQL Server variant of their query. Helper builders
 * fill table and column names into shared query shapes. readList runs a spec's query, choosing the
 * variant by dialect, and folds the rows when the spec has a grouping. codeNameHeaders reads the
 * same codeName table the specs are built from, so an editor's captions match the list's aliases.
 */
#include "ListCatalog.h"

#include "platform/db/Database.h"

#include <QHash>

namespace {

// A summary's query, on SQL Server where it differs, and how its rows
// fold into groups.
struct Summary {
    // sql serves every dialect unless serverSql is set. returnSummary leaves serverSql empty, and
    // readList takes the server query only when its text is not empty.
    QString sql, serverSql;
    Grouping grouping;
};

// One width per grid column, counted from column 0, which comes before the query's first column
// (column 1 is the key). So W_Order's nine widths cover the eight aliases of the purchase and sale
// order queries.
const QVector<int> W_Order{600, 1200, 1000, 1600, 1000, 1000, 1000, 1000, 1600};
// Shared by every bill list with seven query columns: receipts, deliveries, payables, receivables
// and both return lists.
const QVector<int> W_Bill{600, 1200, 1000, 1600, 1000, 1000, 1000, 1600};
const QVector<int> W_Goods{600, 1200, 1000, 1000, 600, 1000, 1000, 800, 800, 800, 800, 1000, 1600};
const QVector<int> W_Partner{600, 1000, 1600, 1000, 800, 1200, 2000, 800, 1200, 1200, 1600, 1500, 1500, 1500, 1600};
const QVector<int> W_CodeName{600, 1600, 1600};

// The comma joins with a where clause act as inner joins: an order whose supplier, buyer or
// operator row is missing drops out of the list rather than showing blanks.
const QString Q_PurchaseOrders = QStringLiteral(
    "select A.PurchaseOrderID as 采购订单号,A.OperateDate as 制单日期,B.SupplierName as 供应商,A.Amount as 金额合计,"
    "C.BuyerName as 采购人,D.OperatorName as 制单人,A.Status as 订单状态,A.Remark as 备注 "
    "from PurchaseOrder as A,Supplier as B,Buyer as C,Operator as D "
    "where B.SupplierID=A.SupplierID and C.BuyerID=A.BuyerID and D.OperatorID=A.OperatorID "
    "Order By A.PurchaseOrderID");
// Shared by codes 102 and 301, which show the same receipt list under different navigation
// captions.
const QString Q_Receipts = QStringLiteral(
    "select A.ReceiveReceiptID as 入库单据号,A.OperateDate as 制单日期,B.SupplierName as 供应商,A.Amount as 金额合计,"
    "C.AccepterName as 验收人,D.OperatorName as 制单人,A.Remark as 备注 "
    "from ReceiveReceipt as A,Supplier as B,Accepter as C,Operator as D "
    "where B.SupplierID=A.SupplierID and C.AccepterID=A.AccepterID and D.OperatorID=A.OperatorID "
    "Order By A.ReceiveReceiptID");
// Shared by codes 202 and 302.
const QString Q_Deliveries = QStringLiteral(
    "select A.SaleOutID as 出库单据号,A.OperateDate as 制单日期,B.CustomerName as 客户,A.Amount as 金额合计,"
    "C.SalerName as 业务员,D.OperatorName as 制单人,A.Remark as 备注 "
    "from SaleOut as A,Customer as B,Saler as C,Operator as D "
    "where B.CustomerID=A.CustomerID and C.SalerID=A.SalerID and D.OperatorID=A.OperatorID "
    "Order By A.SaleOutID");
// Shared by codes 303 and 501. It has twelve columns, matching the thirteen widths of W_Goods.
const QString Q_Goods = QStringLiteral(
    "select A.GoodsID as 商品编码,A.GoodsName as 商品名称,B.ProductTypeName as 商品类别,A.Unit as 单位,"
    "A.Model as 规格型号,A.Home as 产地,A.BuyUnitPrice as 采购单价,A.SaleUnitPrice as 销售单价,"
    "A.NowStorage as 当前库存,A.MinStorage as 最小库存, C.StorageName as 仓库,A.Remark as 备注 "
    "from Product as A,ProductType as B,Storage as C "
    "where B.ProductTypeID=A.ProductTypeID and C.StorageID=A.StorageID Order By A.GoodsID");

// %1 is the table name, which also forms the key, name and type columns and the type table. %2
// prefixes the first two headers. For example, partnerList("Supplier", "供应商") selects SupplierID
// as 供应商编码 from Supplier joined to SupplierType on SupplierTypeID.
QString partnerList(const QString &table, const QString &who)
{
    return QStringLiteral(
               "select A.%1ID as %2编码,A.%1Name as %2名称,B.%1TypeName as 类别,A.LinkMan as 联系人,"
               "A.LinkManJob as 联系人职位,A.Address as 地址,A.PostalCode as 邮编,A.Tel as 电话,A.Fax as 传真,"
               "A.Email as 电子邮件,A.TaxCode as 税号,A.Account as 帐号,A.Bank as 开户银行,A.Remark as 备注 "
               "from %1 as A,%1Type as B where B.%1TypeID=A.TypeID Order By A.%1ID")
        .arg(table, who);
}

// The goods summaries 403 and 404: every line of a bill kind, by goods,
// with its amount, the decimal product of quantity and price, computed as
// the line is read.
Select goodsSummary(const char *number, const char *numberAlias, const char *lineTable, const char *qty)
{
    // %4 occurs twice, once for the quantity and once inside the product, and both are filled by
    // the one qty argument. Ordering by goods and then line keeps each item's lines together and
    // in line order.
    return Select(QStringLiteral("select A.%1 as %2,A.GoodsID as 商品编码,B.GoodsName as 商品名称,"
                                 "B.Unit as 单位,B.Model as 规格型号,B.Home as 产地,C.StorageName as 库位,"
                                 "A.%4 as 数量,A.UnitPrice as 单价,A.%4*A.UnitPrice as 金额 "
                                 "from %3 as A,Product as B,Storage as C "
                                 "where B.GoodsID=A.GoodsID and C.StorageID=A.StorageID Order by A.GoodsID,A.LineID")
                      .arg(QString::fromUtf8(number), QString::fromUtf8(numberAlias), QString::fromUtf8(lineTable),
                           QString::fromUtf8(qty)),
                  {DerivedColumn{QStringLiteral("金额"), QStringLiteral("数量"), QStringLiteral("单价")}});
}

// The sums due and paid per partner and payment method (405, 406): every
// voucher listed by partner name and payment method, and each group's
// decimal values summed exactly, the balance rounded once, so a partner
// paid in full owes 0 at any size the windows accept. The embedded database
// groups names byte for byte, as the rows are compared; a server's
// collation takes names of other case or width for one, and numbers the
// groups itself.
Summary dueSummary(const QString &partner, const QString &who, const QString &table, const QString &due,
                   const QString &paid, const QString &verb)
{
    // For verb "收" these become 应收金额, 已收金额 and 未收金额. The SumColumn entries below find the columns
    // by these same aliases.
    const QString dueAlias = QStringLiteral("应") + verb + QStringLiteral("金额"),
                  paidAlias = QStringLiteral("已") + verb + QStringLiteral("金额"),
                  leftAlias = QStringLiteral("未") + verb + QStringLiteral("金额");
    const QString items = QStringLiteral("select B.%1Name as %2,A.%3 as %5,A.%4 as %6,A.%3-A.%4 as %7,"
                                         "C.PayModeName as 付款方式")
                              .arg(partner, who, due, paid, dueAlias, paidAlias, leftAlias);
    // The leading and trailing blanks let this fragment sit between the select list and either
    // "Order By" or the dense_rank column.
    const QString from = QStringLiteral(" from %1 as A,%2 as B,PayMode as C where B.%2ID=A.%2ID and C.PayModeID=A.PayModeID ")
                             .arg(table, partner);
    const QString keys = QStringLiteral("B.%1Name,C.PayModeName").arg(partner);
    Grouping grouping{{who, QStringLiteral("付款方式")},
                      {SumColumn{dueAlias}, SumColumn{paidAlias}, SumColumn{leftAlias, dueAlias, paidAlias}}};
    // The server query names its dense_rank column after the grouping's numberColumn, so the fold
    // can read the server's group numbers. For example, keys (X, cash), (X, cash), (Y, cash) are
    // numbered 1, 1, 2. Ordering by that number keeps each group's rows adjacent.
    const QString number = grouping.numberColumn;
    // The first query, ordered by the keys themselves, is the one the embedded database uses. The
    // second adds the group number and is ordered by it.
    return {items + from + QStringLiteral("Order By ") + keys,
            items + QStringLiteral(",dense_rank() over (order by %1) as %2").arg(keys, number) + from
                + QStringLiteral("Order By ") + number,
            std::move(grouping)};
}

// The quantities returned per goods item (407, 408): every line by goods,
// summed exactly.
// The goods code is the goods table's key: on either kind the lines of one
// goods item, however their code is spelt, come together under one code.
Summary returnSummary(const QString &lineTable)
{
    return {QStringLiteral("select B.GoodsID as 商品编码,B.GoodsName as 商品名称,C.ProductTypeName as 商品类别, "
                           "A.ReturnNumber as 退货数量 from %1 as A,Product as B,ProductType as C "
                           "where B.GoodsID=A.GoodsID and C.ProductTypeID=B.ProductTypeID Order By A.GoodsID")
                .arg(lineTable),
            QString(), Grouping{{QStringLiteral("商品编码")}, {SumColumn{QStringLiteral("退货数量")}}}};
}

// The ten code-and-name lists: their tables and the noun of their headers.
const struct {
    // caption and title label the navigation item and the list. table, id and name fill the query.
    // noun builds both headers, in codeNameList and in codeNameHeaders alike.
    int code;
    const char *caption, *title, *table, *id, *name, *noun;
} codeName[] = {
    {504, "库房信息", "库房信息列表", "Storage", "StorageID", "StorageName", "库位"},
    {505, "商品类别", "商品类别列表", "ProductType", "ProductTypeID", "ProductTypeName", "商品类别"},
    {506, "客户类别", "客户类别列表", "CustomerType", "CustomerTypeID", "CustomerTypeName", "客户类别"},
    {507, "供应商类别", "供应商类别列表", "SupplierType", "SupplierTypeID", "SupplierTypeName", "供应商类别"},
    {508, "支付方式", "支付方式列表", "PayMode", "PayModeID", "PayModeName", "支付方式"},
    {509, "采购员", "采购员列表", "Buyer", "BuyerID", "BuyerName", "采购员"},
    {510, "销售业务员", "销售业务员列表", "Saler", "SalerID", "SalerName", "销售业务员"},
    {511, "验货人", "验货人列表", "Accepter", "AccepterID", "AccepterName", "验货人"},
    {512, "退货人", "退货人列表", "Returner", "ReturnerID", "ReturnerName", "退货人"},
    {513, "盘点人", "盘点人列表", "Checker", "CheckerID", "CheckerName", "盘点人"},
};

// Placeholders are %1 table, %2 key, %3 name, %4 noun. For example, the storage entry yields
// "select StorageID as 库位编码,StorageName as 库位名称 from Storage Order By StorageID".
QString codeNameList(const QString &table, const QString &idColumn, const QString &nameColumn, const QString &noun)
{
    return QStringLiteral("select %2 as %4编码,%3 as %4名称 from %1 Order By %2").arg(table, idColumn, nameColumn, noun);
}

// Specs are appended in navigation order. listSpec returns the first spec with a matching code,
// and each code is added once here.
QVector<ListSpec> buildSpecs()
{
    using K = ListSpec::Kind;
    QVector<ListSpec> s;
    // Every spec added here keeps the defaults of its other fields: key column {1}, no server
    // query and no grouping. Query strings convert to Select at the call.
    auto add = [&s](int code, K kind, const char *caption, const char *title, Select sql, QVector<int> widths) {
        s.append(ListSpec{code, kind, QString::fromUtf8(caption), QString::fromUtf8(title), std::move(sql),
                          std::move(widths)});
    };
    // The summary's server query and grouping are written onto s.last(), so they land on the spec
    // this call's add just appended.
    auto addSummary = [&](int code, const char *caption, const char *title, Summary summary, QVector<int> widths) {
        add(code, K::Report, caption, title, summary.sql, std::move(widths));
        s.last().serverSql = summary.serverSql;
        s.last().grouping = summary.grouping;
    };

    add(101, K::List, "采购订单", "采购订单列表", Q_PurchaseOrders, W_Order);
    add(102, K::List, "采购入库单", "采购入库单列表", Q_Receipts, W_Bill);
    add(103, K::List, "应付款", "应付款列表",
        QStringLiteral("select A.PayID as 应付款单据号,A.OperateDate as 制单日期,B.SupplierName as 供应商,"
                       "A.MustPay as 应付款,A.HavePay as 已付款,C.PayModeName as 付款方式,A.Remark as 备注 "
                       "from Pay as A,Supplier as B,PayMode as C "
                       "where B.SupplierID=A.SupplierID and C.PayModeID=A.PayModeID Order By A.PayID"),
        W_Bill);
    add(104, K::List, "采购退货", "采购退货列表",
        QStringLiteral("select A.PurchaseReturnID as 采购退货单号,A.OperateDate as 制单日期,B.SupplierName as 供应商,"
                       "C.BuyerName as 采购人,D.ReturnerName as 退货人,A.ReturnDate as 退货日期,A.Remark as 备注 "
                       "from PurchaseReturn as A,Supplier as B,Buyer as C,Returner as D "
                       "where B.SupplierID=A.SupplierID and C.BuyerID=A.BuyerID and D.ReturnerID=A.ReturnerID "
                       "Order By A.PurchaseReturnID"),
        W_Bill);

    add(201, K::List, "销售订单", "销售订单列表",
        QStringLiteral("select A.SaleOrderID as 销售订单号,A.OperateDate as 制单日期,B.CustomerName as 客户,"
                       "A.Amount as 金额合计,C.SalerName as 业务员,D.OperatorName as 制单人,A.Status as 订单状态,"
                       "A.Remark as 备注 from SaleOrder as A,Customer as B,Saler as C,Operator as D "
                       "where B.CustomerID=A.CustomerID and C.SalerID=A.SalerID and D.OperatorID=A.OperatorID "
                       "Order By A.SaleOrderID"),
        W_Order);
    add(202, K::List, "销售出库单", "销售出库单列表", Q_Deliveries, W_Bill);
    add(203, K::List, "应收款", "应收款列表",
        QStringLiteral("select A.IncomeID as 应收款单据号,A.OperateDate as 制单日期,B.CustomerName as 客户,"
                       "A.MustIncome as 应收款,A.HaveIncome as 已收款,C.PayModeName as 付款方式,A.Remark as 备注 "
                       "from Income as A,Customer as B,PayMode as C "
                       "where B.CustomerID=A.CustomerID and C.PayModeID=A.PayModeID Order By A.IncomeID"),
        W_Bill);
    add(204, K::List, "销售退货", "销售退货列表",
        QStringLiteral("select A.SaleReturnID as 销售退货单号,A.OperateDate as 制单日期,B.CustomerName as 客户,"
                       "C.SalerName as 业务员,D.AccepterName as 验收人,A.ReturnDate as 退货日期,A.Remark as 备注 "
                       "from SaleReturn as A,Customer as B,Saler as C,Accepter as D "
                       "where B.CustomerID=A.CustomerID and C.SalerID=A.SalerID and D.AccepterID=A.AccepterID "
                       "Order By A.SaleReturnID"),
        W_Bill);

    add(301, K::List, "入库单", "采购入库单列表", Q_Receipts, W_Bill);
    add(302, K::List, "出库单", "销售出库单列表", Q_Deliveries, W_Bill);
    add(303, K::List, "库位调整", "商品编码列表", Q_Goods, W_Goods);
    add(304, K::List, "盘点", "盘点单列表",
        QStringLiteral("select A.CheckID as 盘点单据号,A.OperateDate as 制单日期,B.CheckerName as 盘点人,"
                       "C.OperatorName as 制单人,A.Remark as 备注 from CheckNumber as A,Checker as B,Operator as C "
                       "where B.CheckerID=A.CheckerID and C.OperatorID=A.OperatorID Order By A.CheckID"),
        {600, 1200, 1000, 800, 800, 1600});

    add(401, K::Report, "库存警报", "库存警报列表",
        QStringLiteral("select A.GoodsID as 商品编码,A.GoodsName as 商品名称,A.Unit as 单位,A.Model as 规格型号,"
                       "A.Home as 产地,A.NowStorage as 当前库存,A.MinStorage as 最小库存, B.StorageName as 库位 "
                       "from Product as A,Storage as B where A.NowStorage < A.MinStorage and B.StorageID=A.StorageID "
                       "Order By A.GoodsID"),
        {600, 1200, 1000, 600, 1000, 1000, 800, 800, 1000});
    add(402, K::Report, "库存商品汇总表", "库存商品汇总表",
        QStringLiteral("select A.GoodsID as 商品编码,A.GoodsName as 商品名称,B.ProductTypeName as 商品类别,"
                       "A.NowStorage as 当前库存, C.StorageName as 库位 from Product as A,ProductType as B,Storage as C "
                       "where B.ProductTypeID=A.ProductTypeID and C.StorageID=A.StorageID Order By A.GoodsID"),
        {600, 1200, 1000, 1000, 800, 1000});
    add(403, K::Report, "商品采购汇总表", "商品采购汇总表",
        goodsSummary("ReceiveReceiptID", "采购入库单号", "ReceiveReceiptDetail", "ReceiveNumber"), {});
    add(404, K::Report, "商品销售汇总表", "商品销售汇总表",
        goodsSummary("SaleOutID", "销售出库单号", "SaleOutDetail", "GoodsNumber"), {});
    addSummary(405, "应收款统计表", "应收金额汇总表",
        dueSummary(QStringLiteral("Customer"), QStringLiteral("客户"), QStringLiteral("Income"),
                   QStringLiteral("MustIncome"), QStringLiteral("HaveIncome"), QStringLiteral("收")),
        {600, 1200, 1000, 1000, 1000, 1000});
    addSummary(406, "应付款统计表", "应付金额汇总表",
        dueSummary(QStringLiteral("Supplier"), QStringLiteral("供应商"), QStringLiteral("Pay"),
                   QStringLiteral("MustPay"), QStringLiteral("HavePay"), QStringLiteral("付")),
        {600, 1200, 1000, 1000, 1000, 1000});
    addSummary(407, "采购退货汇总表", "采购退货汇总表", returnSummary(QStringLiteral("PurchaseReturnDetail")),
        {600, 1200, 1000, 1000, 1000});
    addSummary(408, "销售退货汇总表", "销售退货汇总表", returnSummary(QStringLiteral("SaleReturnDetail")),
        {600, 1200, 1000, 1000, 1000});

    add(501, K::List, "商品信息", "商品编码列表", Q_Goods, W_Goods);
    add(502, K::List, "客户资料", "客户资料列表", partnerList(QStringLiteral("Customer"), QStringLiteral("客户")), W_Partner);
    add(503, K::List, "供应商资料", "供应商资料列表", partnerList(QStringLiteral("Supplier"), QStringLiteral("供应商")),
        W_Partner);
    // Adds codes 504 to 513 in table order, all sharing W_CodeName: column 0 plus code and name.
    for (const auto &c : codeName) {
        add(c.code, K::List, c.caption, c.title,
            codeNameList(QString::fromUtf8(c.table), QString::fromUtf8(c.id), QString::fromUtf8(c.name),
                         QString::fromUtf8(c.noun)),
            W_CodeName);
    }

    // Actions carry no title, query or widths.
    add(601, K::Action, "注销", "", QString(), {});
    add(602, K::List, "用户管理", "用户列表",
        QStringLiteral("select OperatorID as 用户登录名,OperatorName as 用户真实名, Flage as 是否停用 from Operator "
                       "Order By OperatorID"),
        {600, 1600, 1600, 800});
    add(603, K::Action, "数据备份", "", QString(), {});
    add(604, K::Action, "数据恢复", "", QString(), {});
    add(605, K::List, "上机日志", "用户日志列表",
        QStringLiteral("select A.OperatorLogID as 编号,A.OperatorID as 用户登录名,B.OperatorName as 用户真实名,"
                       "A.OperateDate as 时间,A.Operation as 操作记录 from OperatorLog as A,Operator as B "
                       "where B.OperatorID=A.OperatorID Order By A.OperatorLogID"),
        {600, 1000, 1000, 1000, 2100, 4200});
    add(606, K::Action, "系统帮助", "", QString(), {});
    // The goods summaries' goods code and the log's login name beside the
    // key; the partners' numbers; the payment summaries start with a name.
    const QVector<int> partnerCodes{1, 7, 8, 9, 11, 12};
    // Indices count from column 0, as widths do. For 403 and 404, column 1 is the bill number and
    // column 2 the goods code. For 605 they are the log number and the login name. For the partner
    // lists, partnerCodes picks out the key, postcode, phone, fax, tax number and account.
    const QHash<int, QVector<int>> codeColumns{{403, {1, 2}}, {404, {1, 2}}, {605, {1, 2}}, {405, {}},
                                               {406, {}}, {502, partnerCodes}, {503, partnerCodes}};
    // Runs after every add, so it must stay last. Codes missing from the hash keep their default
    // {1}.
    for (ListSpec &l : s)
        l.codeColumns = codeColumns.value(l.code, l.codeColumns);
    return s;
}

} // namespace

// Uses the same noun-plus-suffix composition as codeNameList, so these headers equal that list's
// aliases.
QStringList codeNameHeaders(int code)
{
    for (const auto &c : codeName) {
        if (c.code == code) {
            const QString noun = QString::fromUtf8(c.noun);
            return {noun + QStringLiteral("编码"), noun + QStringLiteral("名称")};
        }
    }
    return {};
}

ResultPtr readList(const Database &db, const ListSpec &list)
{
    // Of the specs built here, only 405 and 406 supply a server query. Every other spec runs sql
    // on both dialects.
    const bool server = db.target().dialect == SqlDialect::SqlServer && !list.serverSql.text.isEmpty();
    const ResultPtr rows = db.query(server ? list.serverSql : list.sql);
    // Lists without a grouping get the query's rows untouched. Only 405 to 408 are folded.
    return list.grouping.isEmpty() ? rows : foldGroups(*rows, list.grouping);
}

const QVector<ListSpec> &allListSpecs()
{
    // Built once on first call; C++ guarantees a function-local static is initialised once, even
    // across threads. Nothing modifies the vector afterwards, so pointers returned by listSpec
    // stay valid for the program's life.
    static const QVector<ListSpec> specs = buildSpecs();
    return specs;
}

const ListSpec *listSpec(int code)
{
    // A linear scan over the catalogue.
    for (const ListSpec &s : allListSpecs())
        if (s.code == code)
            return &s;
    return nullptr;
}

const QVector<NavGroup> &navigationGroups()
{
    // Every code listed here has a spec in buildSpecs, so listSpec finds each one.
    static const QVector<NavGroup> groups{
        {QStringLiteral("采购管理"), {101, 102, 103, 104}},
        {QStringLiteral("销售管理"), {201, 202, 203, 204}},
        {QStringLiteral("库存管理"), {301, 302, 303, 304}},
        {QStringLiteral("统计报表"), {401, 402, 403, 404, 405, 406, 407, 408}},
        {QStringLiteral("基本资料"), {501, 502, 503, 504, 505, 506, 507, 508, 509, 510, 511, 512, 513}},
        {QStringLiteral("系统维护"), {601, 602, 603, 604, 605, 606}},
    };
    return groups;
}

QVector<int> hiddenOperatorWidths()
{
    // Four zeros, one for each of list 602's four widths: column 0 plus its three query columns.
    return {0, 0, 0, 0};
}

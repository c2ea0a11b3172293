// The goods editor: exact texts, numbers that must be numbers, category and
// storage from their tables, the stock quantity never touched, and the
// Enter walk through the boxes.
#include "EditorKit.h"

#include "masterdata/FieldInput.h"
#include "platform/ui/Msg.h"

#include <QCheckBox>

namespace {

// Fills every input of an add-mode goods editor.
void fillGoods(QDialog *d, const QString &code)
{
    // The code is the only argument; every other value is fixed, and the tests that compare the
    // saved row spell out exactly these texts.
    typeInto(d, "txt_GoodsID", code);
    // Quotes, a double quote and statement-like text must be stored exactly as typed, so the
    // expected row repeats them character for character.
    typeInto(d, "txt_GoodsName", QStringLiteral("O'Brien 扳手 '; drop table Product; --"));
    typeInto(d, "txt_Home", QStringLiteral("上海"));
    typeInto(d, "txt_Unit", QStringLiteral("把"));
    typeInto(d, "txt_Model", QStringLiteral("12\""));
    // The blanks around 2.5 are accepted and dropped, so the saved MinStorage reads 2.5.
    typeInto(d, "txt_MinStorage", QStringLiteral(" 2.5 "));
    typeInto(d, "txt_BuyUnitPrice", QStringLiteral("12.50"));
    // A negative sale price passes the number check and is saved as -3.
    typeInto(d, "txt_SaleUnitPrice", QStringLiteral("-3"));
    typeInto(d, "txt_Remark", QStringLiteral("备注'"));
    // Category and storage are chosen by code; the combo then shows code and name, as in T1-五金,
    // while the saved row holds only T1 and 2.
    choose(d, "cmb_ProductType", QStringLiteral("T1"));
    choose(d, "cmb_Storage", QStringLiteral("2"));
}

// One Product row as app.one joins it with '|' in the selected order, NowStorage last, so the
// expected strings below can check the untouched stock at their end.
QString goods(TestApp &app, const QString &code)
{
    return app.one(QStringLiteral("select GoodsID,GoodsName,Unit,Model,Home,ProductTypeID,BuyUnitPrice,SaleUnitPrice,"
                                  "MinStorage,StorageID,Remark,NowStorage from Product where GoodsID=?"),
                   {code});
}

} // namespace

// Each test builds its own TestApp and seeds master data, so the counts start fresh every time:
// three goods, no log lines.
class TestGoodsEditor : public QObject
{
    Q_OBJECT

private slots:
    // The rows fix what readPlainNumber accepts. NotANumber covers any text that is not a plain
    // signed decimal with optional blanks around it. OutOfRange covers well-formed text that needs
    // more than fifteen significant digits, reaches 10^15, or has a nonzero digit after the sixth
    // decimal.
    void plainNumbers_data()
    {
        QTest::addColumn<QString>("text");
        QTest::addColumn<int>("result");
        QTest::addColumn<double>("value");
        // The enum values go through int on both sides, so the result column holds plain ints.
        const int ok = int(NumberInput::Ok), bad = int(NumberInput::NotANumber), big = int(NumberInput::OutOfRange);
        QTest::newRow("whole") << "10" << ok << 10.0;
        QTest::newRow("blanks around") << "  2.5 " << ok << 2.5;
        QTest::newRow("sign") << "-3" << ok << -3.0;
        QTest::newRow("point first") << ".5" << ok << 0.5;
        // Exponent form is refused as text, whatever its size.
        QTest::newRow("exponent") << "1E3" << bad << 0.0;
        QTest::newRow("empty") << "" << bad << 0.0;
        QTest::newRow("letters") << "abc" << bad << 0.0;
        QTest::newRow("trailing letter") << "5x" << bad << 0.0;
        QTest::newRow("comma") << "1,2" << bad << 0.0;
        QTest::newRow("blank inside") << "1 2" << bad << 0.0;
        QTest::newRow("currency") << "12.50元" << bad << 0.0;
        QTest::newRow("full-width digits") << "１２" << bad << 0.0;
        QTest::newRow("hex") << "&H10" << bad << 0.0;
        QTest::newRow("injection") << "0,Remark='x'" << bad << 0.0;
        QTest::newRow("infinity word") << "inf" << bad << 0.0;
        // Though far beyond a double, 1e400 is NotANumber rather than OutOfRange: it fails as text
        // before any range check.
        QTest::newRow("overflow") << "1e400" << bad << 0.0;
        // Fifteen significant digits, 14 before the point and 1 after, is the most that is still
        // Ok.
        QTest::newRow("fifteen digits") << "12345678901234.5" << ok << 12345678901234.5;
        // Only digits, so the text is well formed; the twenty digits alone make it OutOfRange.
        QTest::newRow("twenty digits") << "99999999999999999999" << big << 0.0;
        // Sixteen digits, the first at 10^15, so the number is too large even though its digits
        // are few and plain.
        QTest::newRow("from 10^15 on") << "3000000000000000" << big << 0.0;
        QTest::newRow("10^308 written out") << QStringLiteral("1") + QString(308, QLatin1Char('0')) << big << 0.0;
        // A value this small is Ok, since its only digit sits in the fifth decimal, within six.
        QTest::newRow("shown below 0.0001") << "0.00005" << ok << 0.00005;
        // Leading and trailing zeros are not counted; the sixteen digits between them are, and
        // exceed fifteen.
        QTest::newRow("sixteen between zeros") << "0.00012345678901234560" << big << 0.0;
        // Zeros after the sixth decimal do not count, so 2.0000050 is read as 2.000005.
        QTest::newRow("six decimals, zeros after") << "2.0000050" << ok << 2.000005;
        QTest::newRow("seventh decimal") << "1.0000004" << big << 0.0;
        QTest::newRow("below a millionth") << "0.0000001" << big << 0.0;
        QTest::newRow("400 digits, tiny") << QStringLiteral("0.") + QString(398, QLatin1Char('0')) + "1" << big << 0.0;
    }
    // The value is compared only on Ok; what v holds after a refusal is not checked.
    void plainNumbers()
    {
        QFETCH(QString, text);
        QFETCH(int, result);
        QFETCH(double, value);
        double v = 0;
        QCOMPARE(int(readPlainNumber(text, &v)), result);
        if (result == int(NumberInput::Ok))
            QCOMPARE(v, value);
    }

    // Adds an item through editor 501, then modifies it through 303, and checks each saved row,
    // the log lines and the stock kept by bills.
    void addsAndModifiesWithoutTouchingTheStock()
    {
        TestApp app;
        QVERIFY(app.ok());
        app.seedMasterData();
        // The recorder catches message boxes, so count 0 means no error was shown and lastText
        // gives the latest message.
        msg::Recorder box;
        auto dlg = openEditor(app, 501);
        QCOMPARE(dlg->objectName(), QStringLiteral("FrmGoods"));
        QCOMPARE(dlg->windowTitle(), QStringLiteral("商品属性"));
        QCOMPARE(child<QPushButton>(dlg.get(), "cmd_OK")->text(), QStringLiteral("确认"));
        // Add mode starts on the code box; modify mode at 369 starts on the name, since the code
        // is fixed there.
        QCOMPARE(dlg->focusWidget()->objectName(), QStringLiteral("txt_GoodsID"));
        for (const char *name : {"cmb_ProductType", "cmb_Storage"}) {
            auto *c = child<QComboBox>(dlg.get(), name);
            // Editable combos with no completer and NoInsert: typed text is never added to the
            // list or completed to an item.
            QVERIFY(c->isEditable() && !c->completer());
            QCOMPARE(c->insertPolicy(), QComboBox::NoInsert);
        }
        // Items read code-name, and index 1 is the second seeded storage.
        QCOMPARE(child<QComboBox>(dlg.get(), "cmb_Storage")->itemText(1), QStringLiteral("2-副仓库"));
        fillGoods(dlg.get(), QStringLiteral("X'1"));
        press(dlg.get(), "cmd_OK");
        QCOMPARE(box.count(), 0);
        // Typed 12.50 and " 2.5 " come back as 12.5 and 2.5; a new item's NowStorage is 0.
        const QString added = QStringLiteral("X'1|O'Brien 扳手 '; drop table Product; --|把|12\"|上海|T1|12.5|-3|2.5|2|备注'|0");
        QCOMPARE(goods(app, QStringLiteral("X'1")), added);
        // Three seeded goods plus the one just added.
        QCOMPARE(app.count(QStringLiteral("Product")), 4);
        QCOMPARE(app.log(), QStringList{QStringLiteral("添加编号为X'1的商品资料")});

        // Modify: the stock stays what the bills made it.
        app.db().exec(QStringLiteral("update Product set NowStorage=7 where GoodsID=?"), {QStringLiteral("X'1")});
        // The key is typed in lower case yet opens the item saved as X'1.
        auto mod = openEditor(app, 303, QStringLiteral("x'1"));
        QVERIFY(mod && mod->isVisible());
        QCOMPARE(mod->focusWidget()->objectName(), QStringLiteral("txt_GoodsName"));
        QCOMPARE(textOf(mod.get(), "txt_GoodsName"), QStringLiteral("O'Brien 扳手 '; drop table Product; --"));
        QCOMPARE(textOf(mod.get(), "cmb_ProductType"), QStringLiteral("T1-五金"));
        QCOMPARE(textOf(mod.get(), "cmb_Storage"), QStringLiteral("2-副仓库"));
        QCOMPARE(textOf(mod.get(), "txt_BuyUnitPrice"), QStringLiteral("12.5"));
        QCOMPARE(textOf(mod.get(), "txt_MinStorage"), QStringLiteral("2.5"));
        // Modify mode hides the tick box and the add button, leaving only OK to save.
        QVERIFY(child<QCheckBox>(mod.get(), "Check1")->isHidden());
        QVERIFY(child<QPushButton>(mod.get(), "cmd_Add")->isHidden());
        // A price below 0.0001 must be saved and shown back unrounded, as the reopening at 383
        // confirms.
        typeInto(mod.get(), "txt_BuyUnitPrice", QStringLiteral("0.00005"));
        press(mod.get(), "cmd_OK");
        QCOMPARE(goods(app, QStringLiteral("X'1")),
                 QStringLiteral("X'1|O'Brien 扳手 '; drop table Product; --|把|12\"|上海|T1|0.00005|-3|2.5|2|备注'|7"));
        QCOMPARE(app.log().last(), QStringLiteral("修改编号为X'1的商品资料"));
        // What it shows saves again.
        auto again = openEditor(app, 303, QStringLiteral("X'1"));
        QCOMPARE(textOf(again.get(), "txt_BuyUnitPrice"), QStringLiteral("0.00005"));
        press(again.get(), "cmd_OK");
        QCOMPARE(box.count(), 0);
        // Add, modify, and the second unchanged save each log one line.
        QCOMPARE(app.log().size(), 3);
    }

    // An empty focus means the message leaves focus on the OK button, as for blank required
    // inputs; a bad number, code or combo text sends focus to its own box.
    void inputThatCannotBeSavedIsRefused_data()
    {
        QTest::addColumn<QString>("input");
        QTest::addColumn<QString>("text"); // typed, or "pick:<code>" for a combo
        QTest::addColumn<QString>("message");
        QTest::addColumn<QString>("focus"); // where the focus goes, empty: left on the button
        QTest::newRow("min stock letters") << "txt_MinStorage" << "abc" << "最小库存必须为数字！" << "txt_MinStorage";
        QTest::newRow("min stock comma") << "txt_MinStorage" << "1,2" << "最小库存必须为数字！" << "txt_MinStorage";
        QTest::newRow("min stock injection") << "txt_MinStorage" << "0,Remark='x'" << "最小库存必须为数字！"
                                             << "txt_MinStorage";
        // As in plainNumbers, the exponent form gives the not-a-number message while twenty plain
        // digits give the out-of-range one.
        QTest::newRow("min stock too large") << "txt_MinStorage" << "1e400" << "最小库存必须为数字！" << "txt_MinStorage";
        QTest::newRow("min stock too many digits") << "txt_MinStorage" << "99999999999999999999" << "最小库存超出范围！"
                                                   << "txt_MinStorage";
        QTest::newRow("buy price below a millionth") << "txt_BuyUnitPrice" << "0.0000001" << "采购单价超出范围！"
                                                     << "txt_BuyUnitPrice";
        QTest::newRow("buy price exponent") << "txt_BuyUnitPrice" << "1e3" << "采购单价必须为数字！" << "txt_BuyUnitPrice";
        QTest::newRow("min stock blank") << "txt_MinStorage" << "  " << "请将数据填写完整！" << "";
        QTest::newRow("buy price") << "txt_BuyUnitPrice" << "5x" << "采购单价必须为数字！" << "txt_BuyUnitPrice";
        QTest::newRow("sale price") << "txt_SaleUnitPrice" << "1e999" << "销售单价必须为数字！" << "txt_SaleUnitPrice";
        QTest::newRow("unknown category") << "cmb_ProductType" << "T9-没有" << "商品类别不存在，请从列表中选择！"
                                          << "cmb_ProductType";
        // A category name without its code does not match a list item and is refused like an
        // unknown code.
        QTest::newRow("category without code") << "cmb_ProductType" << "五金" << "商品类别不存在，请从列表中选择！"
                                               << "cmb_ProductType";
        QTest::newRow("unknown storage") << "cmb_Storage" << "9-外仓" << "仓库库位不存在，请从列表中选择！"
                                         << "cmb_Storage";
        QTest::newRow("storage blank") << "cmb_Storage" << "" << "请将数据填写完整！" << "";
        QTest::newRow("name blank") << "txt_GoodsName" << " " << "请将数据填写完整！" << "";
        // g1 clashes with the seeded G1, so the existing-code check ignores case.
        QTest::newRow("existing code") << "txt_GoodsID" << "g1" << "该编号已经存在！" << "txt_GoodsID";
        // The limit counts characters, not bytes: 51 copies of one Chinese character break it.
        QTest::newRow("code of 51 characters") << "txt_GoodsID" << QString(51, QChar(u'码')) << "编号不能超过50个字符！"
                                               << "txt_GoodsID";
    }
    // Every row starts from a complete, valid form and spoils one input. A refusal shows one error
    // box, keeps the dialog open with the typed text, and neither saves a row nor logs.
    void inputThatCannotBeSavedIsRefused()
    {
        QFETCH(QString, input);
        QFETCH(QString, text);
        QFETCH(QString, message);
        QFETCH(QString, focus);
        TestApp app;
        QVERIFY(app.ok());
        app.seedMasterData();
        msg::Recorder box;
        auto dlg = openEditor(app, 501);
        fillGoods(dlg.get(), QStringLiteral("N1"));
        typeInto(dlg.get(), qPrintable(input), text);
        press(dlg.get(), "cmd_OK");
        QCOMPARE(box.count(), 1);
        QCOMPARE(box.lastText(), message);
        QCOMPARE(box.lastTitle(), QStringLiteral("错误"));
        QCOMPARE(dlg->focusWidget()->objectName(), focus.isEmpty() ? QStringLiteral("cmd_OK") : focus);
        QVERIFY(dlg->isVisible());
        QCOMPARE(textOf(dlg.get(), qPrintable(input)), text);
        QCOMPARE(app.count(QStringLiteral("Product")), 3);
        QCOMPARE(app.log().size(), 0);
    }

    // Empty or blank prices are saved as 0. A storage whose code and name both hold a dash keeps
    // its whole code, A-1, and is not split at the first dash.
    void emptyPricesAreZeroAndDashedCodesSurvive()
    {
        TestApp app;
        QVERIFY(app.ok());
        app.seedMasterData();
        app.db().exec(QStringLiteral("insert into Storage values('A-1','一号-库')"));
        msg::Recorder box;
        auto dlg = openEditor(app, 501);
        fillGoods(dlg.get(), QStringLiteral("N1"));
        typeInto(dlg.get(), "txt_BuyUnitPrice", QString());
        typeInto(dlg.get(), "txt_SaleUnitPrice", QStringLiteral("  "));
        choose(dlg.get(), "cmb_Storage", QStringLiteral("A-1"));
        press(dlg.get(), "cmd_OK");
        QCOMPARE(box.count(), 0);
        QCOMPARE(app.one(QStringLiteral("select BuyUnitPrice,SaleUnitPrice,StorageID from Product where GoodsID='N1'")),
                 QStringLiteral("0|0|A-1"));
    }

    // Ticked, Add keeps the inputs, so a second Add with the same code is refused. Unticked, Add
    // clears every box but keeps the storage list's items.
    void theTickBoxDecidesWhatAddLeaves()
    {
        TestApp app;
        QVERIFY(app.ok());
        app.seedMasterData();
        msg::Recorder box;
        auto dlg = openEditor(app, 501);
        fillGoods(dlg.get(), QStringLiteral("N1"));
        child<QCheckBox>(dlg.get(), "Check1")->setChecked(true);
        press(dlg.get(), "cmd_Add");
        QCOMPARE(textOf(dlg.get(), "txt_GoodsID"), QStringLiteral("N1"));
        QCOMPARE(textOf(dlg.get(), "cmb_Storage"), QStringLiteral("2-副仓库"));
        press(dlg.get(), "cmd_Add");
        QCOMPARE(box.lastText(), QStringLiteral("该编号已经存在！"));
        typeInto(dlg.get(), "txt_GoodsID", QStringLiteral("N2"));
        child<QCheckBox>(dlg.get(), "Check1")->setChecked(false);
        press(dlg.get(), "cmd_Add");
        // Three seeded goods plus N1 and N2.
        QCOMPARE(app.count(QStringLiteral("Product")), 5);
        for (const char *name : {"txt_GoodsID", "txt_GoodsName", "txt_Home", "txt_Unit", "txt_Model", "txt_MinStorage",
                                 "txt_BuyUnitPrice", "txt_SaleUnitPrice", "txt_Remark", "cmb_ProductType", "cmb_Storage"})
            QCOMPARE(textOf(dlg.get(), name), QString());
        QCOMPARE(child<QComboBox>(dlg.get(), "cmb_Storage")->count(), 2);
        QCOMPARE(app.one(QStringLiteral("select NowStorage from Product where GoodsID='N2'")), QStringLiteral("0"));
    }

    // Enter walks from the code box to the tick box. The test then focuses the category combo
    // itself; from there Enter goes to storage and back to the code box. Nothing is saved and no
    // message appears.
    void enterWalksTheBoxes()
    {
        TestApp app;
        QVERIFY(app.ok());
        app.seedMasterData();
        msg::Recorder box;
        auto dlg = openEditor(app, 501);
        const QStringList walk{"txt_GoodsID", "txt_GoodsName", "txt_Home", "txt_Unit", "txt_Model", "txt_MinStorage",
                               "txt_BuyUnitPrice", "txt_SaleUnitPrice", "txt_Remark", "Check1"};
        // Enter is pressed on every box but the last, so the walk ends with focus on Check1.
        for (int i = 0; i + 1 < walk.size(); ++i) {
            QCOMPARE(dlg->focusWidget()->objectName(), walk[i]);
            QTest::keyClick(dlg->focusWidget(), Qt::Key_Return);
        }
        QCOMPARE(dlg->focusWidget()->objectName(), walk.last());
        auto *type = child<QComboBox>(dlg.get(), "cmb_ProductType");
        type->setFocus();
        QTest::keyClick(type, Qt::Key_Return);
        QCOMPARE(dlg->focusWidget()->objectName(), QStringLiteral("cmb_Storage"));
        QTest::keyClick(dlg->focusWidget(), Qt::Key_Return);
        QCOMPARE(dlg->focusWidget()->objectName(), QStringLiteral("txt_GoodsID"));
        QCOMPARE(box.count(), 0);
        QCOMPARE(app.count(QStringLiteral("Product")), 3);
    }

    // A stored code missing from its table still loads and shows bare; a code with a dash is never
    // cut down to a shorter code on file.
    void anItemWhoseStorageIsGoneCanBeOpened()
    {
        TestApp app;
        QVERIFY(app.ok());
        app.seedMasterData();
        app.db().exec(QStringLiteral("update Product set StorageID='9' where GoodsID='G1'"));
        msg::Recorder box;
        bool loaded = false;
        // The last argument reports whether the item's data loaded into the editor.
        auto dlg = openEditor(app, 501, QStringLiteral("G1"), &loaded);
        QVERIFY(loaded);
        // Storage 9 is not on file, so the combo shows just the code.
        QCOMPARE(textOf(dlg.get(), "cmb_Storage"), QStringLiteral("9"));
        QCOMPARE(textOf(dlg.get(), "cmb_ProductType"), QStringLiteral("T1-五金"));
        // A gone code is refused, not read as a shorter one on file.
        app.db().exec(QStringLiteral("update Product set StorageID='2-9' where GoodsID='G3'"));
        // Storage 2 exists, yet 2-9 is refused on saving rather than read as 2.
        press(openEditor(app, 501, QStringLiteral("G3")).get(), "cmd_OK");
        QCOMPARE(box.lastText(), QStringLiteral("仓库库位不存在，请从列表中选择！"));
        // Category 01-01 "A" and storage S "1" show as codes on file, "01-01-A" and "S-1".
        app.db().exec(QStringLiteral("insert into Storage values('S','1'),('S-1','另一')"));
        app.db().exec(QStringLiteral("insert into ProductType values('01-01','A'),('01-01-A','另一')"));
        app.db().exec(QStringLiteral("update Product set ProductTypeID='01-01',StorageID='S' where GoodsID='G2'"));
        // Shown as 01-01-A and S-1, which are also codes on file, G2 must still save its own codes
        // 01-01 and S.
        auto g2 = openEditor(app, 501, QStringLiteral("G2"));
        typeInto(g2.get(), "txt_BuyUnitPrice", QStringLiteral("7"));
        press(g2.get(), "cmd_OK");
        QCOMPARE(app.one(QStringLiteral("select ProductTypeID,StorageID,BuyUnitPrice from Product where GoodsID='G2'")),
                 QStringLiteral("01-01|S|7"));
    }
};

// QTEST_MAIN gives a main that runs each private slot as a test, and the moc include supplies the
// Q_OBJECT code for a class declared in this .cpp.
QTEST_MAIN(TestGoodsEditor)
#include "test_goodseditor.moc"

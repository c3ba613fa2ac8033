#include "SmallDisk.h"
#include "TestHelpers.h"
#include "VersionCheck.h"

#include <QtTest>

// tf_sign's key and signature are what the program accepts, and it signs no
// list the program would refuse, nor overwrites a key.
class TestSign : public QObject {
    Q_OBJECT

private slots:
    void signingTool()
    {
        QTemporaryDir dir;
        const auto sign = [&dir](const QStringList &arguments, QByteArray *output = nullptr) {
            QProcess tool;
            tool.setWorkingDirectory(dir.path());
            tool.start(QStringLiteral(TF_SIGN_PATH), arguments);
            const bool ended = tool.waitForFinished(30000);
            if (output)
                *output = tool.readAllStandardOutput();
            return ended && tool.exitStatus() == QProcess::NormalExit ? tool.exitCode() : -1;
        };
        QByteArray printed;
        QCOMPARE(sign({"keypair", "key.pem"}, &printed), 0);
        const QByteArray key = QByteArray::fromBase64(printed.trimmed());
        QCOMPARE(key.size(), 32);
        QCOMPARE(sign({"keypair", "key.pem"}), 1);
        QByteArray again;
        QCOMPARE(sign({"public", "key.pem"}, &again), 0);
        QCOMPARE(again, printed);

        // The product's entry after another tool's with a newer version. The
        // tool judges the dates by today's.
        const QDate today = QDateTime::currentDateTimeUtc().date();
        const QByteArray expires = today.addDays(400).toString(Qt::ISODate).toLatin1();
        const QByteArray
            entry = "<Entry><Name>Tickforge</Name><Version>3.0.04</Version><URLEN>u</URLEN><SHA256>" +
                    QByteArray(64, 'a') + "</SHA256><Expires>" + expires + "</Expires><URL>z</URL></Entry>",
            good = "<Root><VelornTool><Entry><Version>9.0.0</Version><Name>Tickwork</Name></Entry>" + entry +
                   "</VelornTool></Root>";
        QVERIFY(!writeFile(dir.filePath("good.xml"), good).isNull());
        QCOMPARE(sign({"sign", "key.pem", "good.xml"}), 0);
        QFile signature(dir.filePath("good.xml.sig"));
        QVERIFY(signature.open(QIODevice::ReadOnly));
        QCOMPARE(int(checkUpdateList(good, signature.readAll(), key, today).verdict), int(ListVerdict::Good));

        const QByteArray expired = QByteArray(good).replace(expires, "2020-01-01"),
                         tooLate = QByteArray(good).replace(
                             expires, today.addDays(401).toString(Qt::ISODate).toLatin1()),
                         forEver = QByteArray(good).replace(expires, "9999-12-31"),
                         twice = QByteArray(good).replace("</VelornTool>", entry + "</VelornTool>");
        for (const QByteArray &refused : {expired, tooLate, forEver, twice}) {
            QVERIFY(!writeFile(dir.filePath("bad.xml"), refused).isNull());
            QCOMPARE(sign({"sign", "key.pem", "bad.xml"}), 1);
            QVERIFY(!QFile::exists(dir.filePath("bad.xml.sig")));
        }

        // On a full disk no signature is written, nor a cut one.
        QVERIFY(QDir(dir.path()).mkdir("full"));
        SmallDisk disk(dir.filePath("full"), 256 * 1024);
        if (disk.isMounted()) {
            QVERIFY(!writeFile(dir.filePath("full/good.xml"), good).isNull());
            QVERIFY(disk.fill());
            QCOMPARE(sign({"sign", "key.pem", "full/good.xml"}), 1);
            disk.empty();
            QVERIFY(!QFile::exists(dir.filePath("full/good.xml.sig")));
        } else {
            qInfo("%s", qPrintable(disk.reason()));
        }

        // A key whose secret is all zero is known to everyone: it neither
        // shows its public key nor signs.
        QVERIFY(!writeFile(dir.filePath("zero.pem"),
                           "-----BEGIN PRIVATE KEY-----\n"
                           "MC4CAQAwBQYDK2VwBCIEIAAAAAAAAAAAAAAAAAAAAAAAAAAAAAAAAAAAAAAAAAAA\n"
                           "-----END PRIVATE KEY-----\n")
                     .isNull());
        QCOMPARE(sign({"public", "zero.pem"}), 1);
        QVERIFY(QFile::remove(dir.filePath("good.xml.sig")));
        QCOMPARE(sign({"sign", "zero.pem", "good.xml"}), 1);
        QVERIFY(!QFile::exists(dir.filePath("good.xml.sig")));
    }
};

QTEST_GUILESS_MAIN(TestSign)
#include "tst_sign.moc"

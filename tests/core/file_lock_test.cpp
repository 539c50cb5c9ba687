// The operating system's lock on a file: held while its process lives, whatever the file holds.
#include "core/file_lock.h"

#include <gtest/gtest.h>

#include <QCoreApplication>
#include <QFile>
#include <QProcess>
#include <QTemporaryDir>

#include <cstdio>

using namespace zepo;
using namespace Qt::StringLiterals;

// The holder in a process of its own: takes the lock of ZEPO_FILE_LOCK, says so and waits to be
// killed.
TEST(FileLockChild, HoldsUntilKilled)
{
    const QString path = qEnvironmentVariable("ZEPO_FILE_LOCK");
    if (path.isEmpty())
        GTEST_SKIP() << "run by FileLock in a child process";
    FileLock lock(path);
    ASSERT_TRUE(lock.tryLock());
    std::printf("HELD\n");
    std::fflush(stdout);
    QFile in;
    ASSERT_TRUE(in.open(stdin, QIODevice::ReadOnly));
    in.readAll(); // until the parent kills it
}

// What a start stopped by a power cut or a copied folder leaves holds nobody: the lock is taken at
// once, and its file then names this process.
TEST(FileLock, WhatTheFileHoldsKeepsNobodyOut)
{
    const struct
    {
        const char *left;
        std::optional<QByteArray> content;
    } cases[] = {
        {"no file", std::nullopt},
        {"an empty file", QByteArray()},
        {"another computer's holder", QByteArray("4242\nBASKAPC\nzepo\n")},
        {"this process's own number", QByteArray::number(QCoreApplication::applicationPid()) + "\n"},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.left);
        QTemporaryDir dir;
        const QString path = dir.filePath(u"zepo.kurulum.lock"_s);
        if (c.content) {
            QFile file(path);
            ASSERT_TRUE(file.open(QIODevice::WriteOnly));
            file.write(*c.content);
        }
        FileLock lock(path);
        EXPECT_TRUE(lock.tryLock());
        EXPECT_EQ(lock.namedProcess(), QCoreApplication::applicationPid());
    }
}

// A second holder is kept out while the first holds, in this process or in another, and gets in
// once the first lets go or its process is killed.
TEST(FileLock, KeepsASecondOutUntilTheFirstLetsGoOrDies)
{
    QTemporaryDir dir;
    const QString path = dir.filePath(u"zepo.kurulum.lock"_s);
    {
        FileLock first(path), second(path);
        ASSERT_TRUE(first.tryLock());
        EXPECT_FALSE(second.tryLock());
        first.unlock();
        EXPECT_TRUE(second.tryLock());
    }

    QProcess holder;
    QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
    env.insert(u"ZEPO_FILE_LOCK"_s, path);
    holder.setProcessEnvironment(env);
    holder.start(QCoreApplication::applicationFilePath(),
                 {u"--gtest_filter=FileLockChild.HoldsUntilKilled"_s});
    ASSERT_TRUE(holder.waitForStarted());
    QByteArray said;
    while (!said.contains("HELD")) {
        ASSERT_TRUE(holder.waitForReadyRead(30000));
        said += holder.readAllStandardOutput();
    }
    FileLock waiting(path);
    EXPECT_FALSE(waiting.tryLock());
    EXPECT_EQ(waiting.namedProcess(), holder.processId());
    holder.kill();
    ASSERT_TRUE(holder.waitForFinished(30000));
    EXPECT_TRUE(waiting.tryLock());
}

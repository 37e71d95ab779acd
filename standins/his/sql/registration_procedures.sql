-- Procedures that register a patient or receive a reservation.

-- The items that a schedule charges, at today's prices.
CREATE VIEW 号源收费项目 AS
SELECT 项.号源ID, 细目.ID AS 收费细目ID, 细目.类别, 细目.计算单位, 项.数次, 价目.收入项目ID, 价目.现价
FROM (SELECT ID AS 号源ID, 项目ID, 1 AS 数次 FROM 临床出诊号源
      UNION ALL
      SELECT ID, 从项ID, 从项数次 FROM 临床出诊号源 JOIN 收费从属项目 ON 主项ID = 项目ID) 项
JOIN 收费细目 细目 ON 细目.ID = 项.项目ID
JOIN 收费价目 价目 ON 价目.收费细目ID = 细目.ID
WHERE sysdate() BETWEEN 价目.执行日期 AND coalesce(价目.终止日期, '3000-01-01');

-- Called twice: with 步骤 0 it writes the registration and its charges, with 步骤 1 the payment.
CREATE TABLE Qv_三方机构挂号_Zzj_Insert (
  操作方式 NUMBER, 病人ID NUMBER, 号码 VARCHAR2, 号序 NUMBER, 单据号 VARCHAR2, p6, 结算方式 VARCHAR2, p8,
  发生时间 DATE, 登记时间 DATE, 合作单位 VARCHAR2, 金额 NUMBER, p13, p14, 交易流水号 VARCHAR2, p16, p17, p18,
  卡类别ID NUMBER, p20, p21, 结帐ID NUMBER, p23, 保险结算 VARCHAR2, p25, p26, p27, 费别 VARCHAR2, p29,
  机器名 VARCHAR2, p31, p32, 记录ID NUMBER, p34, p35, p36, 步骤 NUMBER);

CREATE TRIGGER Qv_三方机构挂号_Zzj_Insert_挂号 AFTER INSERT ON Qv_三方机构挂号_Zzj_Insert WHEN NEW.步骤 = 0 BEGIN
  UPDATE 临床出诊序号控制 SET 挂号状态 = 1
  WHERE 记录ID = NEW.记录ID AND 序号 = NEW.号序 AND coalesce(挂号状态, 0) IN (0, 5);
  SELECT RAISE(ABORT, '该序号已被使用，请重新选择。') WHERE changes() = 0;

  INSERT INTO 病人挂号记录 (
    NO, 记录性质, 记录状态, 预约, 病人ID, 门诊号, 姓名, 性别, 年龄, 医疗付款方式, 号别, 号序, 出诊记录ID,
    执行部门ID, 发生时间)
  SELECT NEW.单据号, 1, 1, 0, 病人ID, 门诊号, 姓名, 性别, 年龄, 医疗付款方式, 号源.号码, NEW.号序, 记录.ID,
         记录.科室ID, NEW.发生时间
  FROM 病人信息, 临床出诊记录 记录 JOIN 临床出诊号源 号源 ON 号源.ID = 记录.号源ID
  WHERE 病人ID = NEW.病人ID AND 记录.ID = NEW.记录ID;
  SELECT RAISE(ABORT, '未找到病人信息或出诊记录。') WHERE changes() = 0;

  INSERT INTO 门诊费用记录 (
    记录性质, 记录状态, NO, 序号, 病人ID, 收费类别, 收费细目ID, 收入项目ID, 计算单位, 付数, 数次, 标准单价,
    实收金额, 开单部门ID, 执行部门ID, 执行人, 登记时间, 结帐ID)
  SELECT 4, 1, NEW.单据号, row_number() OVER (ORDER BY 收费细目ID), NEW.病人ID, 类别, 收费细目ID, 收入项目ID,
         计算单位, 1, 数次, 现价,
         ora_round(现价 * 数次 * coalesce((SELECT 实收比率 FROM 费别 WHERE 名称 = NEW.费别), 100) / 100.0, 2),
         记录.科室ID, 记录.科室ID, (SELECT 医生姓名 FROM 临床出诊号源 WHERE ID = 记录.号源ID), NEW.登记时间,
         NEW.结帐ID
  FROM 临床出诊记录 记录 JOIN 号源收费项目 USING (号源ID)
  WHERE 记录.ID = NEW.记录ID;
  UPDATE 门诊费用记录 SET 结帐金额 = 实收金额 WHERE NO = NEW.单据号 AND 记录性质 = 4;
  UPDATE 病人信息 SET 就诊时间 = NEW.发生时间 WHERE 病人ID = NEW.病人ID;
END;

-- No argument names the advance share: it is what channel and funds leave, as far as the balance goes.
CREATE TRIGGER Qv_三方机构挂号_Zzj_Insert_支付 AFTER INSERT ON Qv_三方机构挂号_Zzj_Insert WHEN NEW.步骤 = 1 BEGIN
  SELECT RAISE(ABORT, '未找到挂号记录。')
  WHERE NOT EXISTS (SELECT 1 FROM 病人挂号记录 WHERE NO = NEW.单据号 AND 病人ID = NEW.病人ID);
  INSERT INTO 记医保支付 VALUES (NEW.病人ID, NEW.结帐ID, NEW.保险结算);
  INSERT INTO 记渠道支付 VALUES (NEW.病人ID, NEW.结帐ID, NEW.结算方式, ',', NEW.卡类别ID, NEW.交易流水号, NULL);
  INSERT INTO 冲预交
  SELECT NEW.病人ID, NEW.结帐ID,
         max(0, min(预交余额, ora_exact(NEW.金额 - (SELECT total(金额) FROM 实付记录 WHERE 结帐ID = NEW.结帐ID))))
  FROM 病人余额 WHERE 病人ID = NEW.病人ID AND 性质 = 1 AND 类型 = 1;
END;

-- The number must be free, locked by a kiosk, or reserved for this patient.
CREATE TABLE Qvmx_三方机构挂号_Zzj_Check AS SELECT * FROM Qv_三方机构挂号_Zzj_Insert;
CREATE TRIGGER Qvmx_三方机构挂号_Zzj_Check AFTER INSERT ON Qvmx_三方机构挂号_Zzj_Check BEGIN
  SELECT RAISE(ABORT, '未找到病人信息。') WHERE NOT EXISTS (SELECT 1 FROM 病人信息 WHERE 病人ID = NEW.病人ID);
  SELECT RAISE(ABORT, '该序号已被使用，请重新选择。')
  WHERE NOT EXISTS (SELECT 1 FROM 临床出诊序号控制
                    WHERE 记录ID = NEW.记录ID AND 序号 = NEW.号序 AND coalesce(挂号状态, 0) IN (0, 5))
    AND NOT EXISTS (SELECT 1 FROM 病人挂号记录
                    WHERE 出诊记录ID = NEW.记录ID AND 号序 = NEW.号序 AND 病人ID = NEW.病人ID AND 记录性质 = 2);
END;

CREATE TABLE Qv_预约挂号接收_Insert (
  NO VARCHAR2, p2, p3, 结帐ID NUMBER, 诊室 VARCHAR2, 病人ID NUMBER, 门诊号 NUMBER, 姓名 VARCHAR2, 性别 VARCHAR2,
  年龄 VARCHAR2, 付款方式 VARCHAR2, 费别 VARCHAR2, 结算方式 VARCHAR2, 现金支付 NUMBER, 预交支付 NUMBER, p16,
  发生时间 DATE, 操作员编号 VARCHAR2, 操作员姓名 VARCHAR2, 登记时间 DATE, 卡类别ID NUMBER, p22, p23, p24,
  交易流水号 VARCHAR2, p26, p27, p28, p29, p30, p31, p32, p33, p34);
CREATE TRIGGER Qv_预约挂号接收_Insert AFTER INSERT ON Qv_预约挂号接收_Insert BEGIN
  UPDATE 病人挂号记录 SET 记录性质 = 1, 预约 = 0
  WHERE NO = NEW.NO AND 病人ID = NEW.病人ID AND 记录性质 = 2 AND 记录状态 = 1;
  SELECT RAISE(ABORT, '该预约不存在或已经接收。') WHERE changes() = 0;

  UPDATE 临床出诊序号控制 SET 挂号状态 = 1
  WHERE (记录ID, 序号) IN (SELECT 出诊记录ID, 号序 FROM 病人挂号记录 WHERE NO = NEW.NO);
  UPDATE 门诊费用记录
  SET 记录状态 = 1, 结帐ID = NEW.结帐ID, 结帐金额 = 实收金额, 操作员编号 = NEW.操作员编号,
      操作员姓名 = NEW.操作员姓名
  WHERE NO = NEW.NO AND 记录性质 = 4;
  INSERT INTO 病人预交记录 (病人ID, 结帐ID, 类别, 结算方式, 金额, 卡类别ID, 交易流水号)
  SELECT NEW.病人ID, NEW.结帐ID, '支付', NEW.结算方式, NEW.现金支付, NEW.卡类别ID, NEW.交易流水号
  WHERE NEW.现金支付 <> 0;
  INSERT INTO 冲预交 VALUES (NEW.病人ID, NEW.结帐ID, NEW.预交支付);
END;

CREATE TABLE Qv_病人挂号汇总_Update (
  医生姓名 VARCHAR2, 医生ID NUMBER, 项目ID NUMBER, 科室ID NUMBER, 日期 DATE, p6, 号码 VARCHAR2, p8);
CREATE TRIGGER Qv_病人挂号汇总_Update AFTER INSERT ON Qv_病人挂号汇总_Update BEGIN
  INSERT INTO 病人挂号汇总 VALUES (NEW.日期, NEW.号码, NEW.科室ID, NEW.项目ID, NEW.医生姓名, 1)
  ON CONFLICT DO UPDATE SET 已接收数 = 已接收数 + 1;
END;

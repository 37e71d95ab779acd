-- The HIS's tables, as far as the library reads or writes them. The declared types are Oracle's: NUMBER,
-- VARCHAR2 and DATE. An INTEGER key numbers its rows by itself. A DATE is stored as 'yyyy-MM-dd HH:mm:ss'.

-- Oracle's own ------------------------------------------------------------------------------------------------

CREATE VIEW dual AS SELECT 'X' AS dummy;

-- The one row describes every connection.
CREATE TABLE V$session (Audsid NUMBER, Username VARCHAR2, Terminal VARCHAR2, Ip_Address VARCHAR2);

CREATE TABLE 序列 (名称 VARCHAR2 COLLATE NOCASE PRIMARY KEY, 当前值 NUMBER);

-- Configuration, staff and departments ------------------------------------------------------------------------

CREATE TABLE qvSystems (编号 NUMBER, 版本号 VARCHAR2);
CREATE TABLE 第三方外挂参数 (外挂名 VARCHAR2, 参数名 VARCHAR2, 参数值 VARCHAR2);
CREATE TABLE 部门表 (
  ID INTEGER PRIMARY KEY, 编码 VARCHAR2, 名称 VARCHAR2, 位置 VARCHAR2, 就诊地址 VARCHAR2, 站点 VARCHAR2);
CREATE TABLE 人员表 (ID INTEGER PRIMARY KEY, 编号 VARCHAR2, 姓名 VARCHAR2);
CREATE TABLE 部门人员 (部门ID NUMBER, 人员ID NUMBER, 缺省 NUMBER);
CREATE TABLE 上机人员表 (用户名 VARCHAR2, 人员ID NUMBER);
CREATE TABLE 医疗卡类别 (ID INTEGER PRIMARY KEY, 名称 VARCHAR2, 结算方式 VARCHAR2, 备注 VARCHAR2);
CREATE TABLE 医疗付款方式 (编码 VARCHAR2, 名称 VARCHAR2);
CREATE TABLE 费别 (名称 VARCHAR2, 有效结束 DATE, 实收比率 NUMBER);
CREATE TABLE Web交易日志 (
  记录时间 DATE, 三方请求时间 VARCHAR2, 三方请求id VARCHAR2, 交易号 VARCHAR2, 方向 VARCHAR2, 内容 VARCHAR2,
  记录id VARCHAR2);

-- Patients ----------------------------------------------------------------------------------------------------

CREATE TABLE 病人信息 (
  病人ID INTEGER PRIMARY KEY, 门诊号 NUMBER, 住院号 NUMBER, 费别 VARCHAR2, 医疗付款方式 VARCHAR2,
  姓名 VARCHAR2, 性别 VARCHAR2, 年龄 VARCHAR2, 出生日期 DATE, 出生地点 VARCHAR2,
  身份证号 VARCHAR2, 身份 VARCHAR2, 职业 VARCHAR2, 民族 VARCHAR2, 国籍 VARCHAR2,
  学历 VARCHAR2, 婚姻状况 VARCHAR2, 家庭地址 VARCHAR2, 家庭电话 VARCHAR2, 户口地址邮编 VARCHAR2,
  联系人姓名 VARCHAR2, 联系人关系 VARCHAR2, 联系人地址 VARCHAR2, 联系人电话 VARCHAR2, 合同单位ID NUMBER,
  工作单位 VARCHAR2, 单位电话 VARCHAR2, 单位邮编 VARCHAR2, 单位开户行 VARCHAR2, 单位帐号 VARCHAR2,
  担保人 VARCHAR2, 担保额 NUMBER, 险类 NUMBER,
  登记时间 DATE, 就诊时间 DATE, 入院时间 DATE, 停用时间 DATE, 在院 NUMBER);
CREATE TABLE 病人医疗卡信息 (病人ID NUMBER, 卡类别ID NUMBER, 卡号 VARCHAR2);
CREATE TABLE 病人余额 (病人ID NUMBER, 性质 NUMBER, 类型 NUMBER, 预交余额 NUMBER);
CREATE TABLE 疾病编码目录 (ID INTEGER PRIMARY KEY, 编码 VARCHAR2, 名称 VARCHAR2);
CREATE TABLE 病人诊断记录 (病人ID NUMBER, 主页ID NUMBER, 诊断类型 NUMBER, 诊断次序 NUMBER, 疾病ID NUMBER);

-- Charge items ------------------------------------------------------------------------------------------------

CREATE TABLE 收费细目 (
  ID INTEGER PRIMARY KEY, 类别 VARCHAR2, 编码 VARCHAR2, 名称 VARCHAR2, 规格 VARCHAR2, 计算单位 VARCHAR2);
CREATE VIEW 收费项目目录 AS SELECT * FROM 收费细目;
CREATE TABLE 收费从属项目 (主项ID NUMBER, 从项ID NUMBER, 从项数次 NUMBER);
CREATE TABLE 收入项目 (ID INTEGER PRIMARY KEY, 名称 VARCHAR2);
CREATE TABLE 收费价目 (收费细目ID NUMBER, 收入项目ID NUMBER, 现价 NUMBER, 执行日期 DATE, 终止日期 DATE);
CREATE TABLE 药品规格 (药品ID NUMBER, 药库包装 NUMBER, 药库单位 VARCHAR2);

-- Bills and payments ------------------------------------------------------------------------------------------

-- 记录性质: 1 a bill, 4 a registration. 记录状态: 0 open, 1 charged.
CREATE TABLE 门诊费用记录 (
  ID INTEGER PRIMARY KEY, 记录性质 NUMBER, 记录状态 NUMBER, NO VARCHAR2, 序号 NUMBER, 实际票号 VARCHAR2,
  病人ID NUMBER, 挂号ID NUMBER, 姓名 VARCHAR2, 性别 VARCHAR2, 年龄 VARCHAR2, 付款方式 VARCHAR2,
  收费类别 VARCHAR2, 收费细目ID NUMBER, 收入项目ID NUMBER, 计算单位 VARCHAR2, 付数 NUMBER, 数次 NUMBER,
  标准单价 NUMBER, 实收金额 NUMBER, 附加标志 NUMBER, 摘要 VARCHAR2,
  开单部门ID NUMBER, 开单人 VARCHAR2, 执行部门ID NUMBER, 执行人 VARCHAR2, 登记时间 DATE,
  结帐ID NUMBER, 结帐金额 NUMBER, 操作员编号 VARCHAR2, 操作员姓名 VARCHAR2);
CREATE INDEX 门诊费用记录_单据 ON 门诊费用记录 (NO, 序号);

-- The name of the fee table before HIS 10.26.
CREATE VIEW 病人费用记录 AS SELECT * FROM 门诊费用记录;

CREATE TABLE 费用补充记录 (结算ID NUMBER, 收费结帐ID NUMBER);
CREATE TABLE 门诊处方预算 (
  病人ID NUMBER, 记录时间 DATE, 单据集合 VARCHAR2, 是否使用门诊预交款 VARCHAR2, 是否自费结算 VARCHAR2,
  预结帐ID NUMBER, 金额 NUMBER, 备注 VARCHAR2);

-- How a settlement was paid. 类别: '医保' an insurance fund, '预交' the advance payment, '支付' a channel or cash.
CREATE TABLE 病人预交记录 (
  ID INTEGER PRIMARY KEY, 病人ID NUMBER, 结帐ID NUMBER, 类别 VARCHAR2, 结算方式 VARCHAR2, 金额 NUMBER,
  卡类别ID NUMBER, 交易流水号 VARCHAR2, 交易说明 VARCHAR2);
CREATE TABLE 药品收发门诊标志 (处方号 VARCHAR2, 单据 NUMBER, 库房ID NUMBER, 业务分类 NUMBER, 标志 NUMBER);

-- Schedules and registrations ---------------------------------------------------------------------------------

CREATE TABLE 临床出诊号源 (
  ID INTEGER PRIMARY KEY, 号码 VARCHAR2, 科室ID NUMBER, 项目ID NUMBER, 医生ID NUMBER, 医生姓名 VARCHAR2);
CREATE VIEW 挂号安排 AS SELECT * FROM 临床出诊号源;
CREATE TABLE 临床出诊记录 (
  ID INTEGER PRIMARY KEY, 号源ID NUMBER, 科室ID NUMBER, 出诊日期 DATE, 开始时间 DATE, 终止时间 DATE);

-- 挂号状态: null or 0 free, 1 taken, 2 reserved, 5 locked by a kiosk.
CREATE TABLE 临床出诊序号控制 (
  记录ID NUMBER, 序号 NUMBER, 开始时间 DATE, 终止时间 DATE, 挂号状态 NUMBER, 锁号时间 DATE,
  操作员姓名 VARCHAR2, 工作站名称 VARCHAR2, 备注 VARCHAR2, PRIMARY KEY (记录ID, 序号));

-- 记录性质: 1 a registration, 2 a reservation that has not been received yet.
CREATE TABLE 病人挂号记录 (
  ID INTEGER PRIMARY KEY, NO VARCHAR2, 记录性质 NUMBER, 记录状态 NUMBER, 预约 NUMBER, 病人ID NUMBER,
  门诊号 NUMBER, 姓名 VARCHAR2, 性别 VARCHAR2, 年龄 VARCHAR2, 医疗付款方式 VARCHAR2,
  号别 VARCHAR2, 号序 NUMBER, 出诊记录ID NUMBER, 诊室 VARCHAR2, 执行部门ID NUMBER, 发生时间 DATE);
CREATE TABLE 病人挂号汇总 (
  日期 DATE, 号码 VARCHAR2, 科室ID NUMBER, 项目ID NUMBER, 医生姓名 VARCHAR2, 已接收数 NUMBER,
  UNIQUE (日期, 号码));
